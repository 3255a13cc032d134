#pragma once
// RenderSettings: the look of the current scene — ambient light, fog, sky colours and the sun
// used when no directional Light is enabled — and the image quality of every scene. A scene
// builder sets the look; it returns to the defaults when the scene is unloaded, while the image
// quality stays as set.
#include "engine/core/internal/subsystem.h"
#include "engine/math/math_types.h"

namespace engine {

enum class FogMode { Linear, Exponential };

// How the edges of the 3D picture are smoothed: Fxaa is one filtering pass over the finished
// picture (cheap on a software rasterizer), Msaa4 four coverage samples per pixel.
enum class AntiAliasing { Off, Fxaa, Msaa4 };

// How finely the renderer draws, whatever the scene. Edge smoothing and trilinear filtering (without
// it a road's markings turn blurred at a visible line ahead) are on by default; shadows are always
// filtered over one texel on a light box snapped to whole texels, so they neither stair nor crawl.
// Softer shadow edges are a choice: on a software rasterizer they cost about a tenth of a frame for
// a difference hard to see at a driving pace. Benchmarks and tests that compare against the plain
// picture turn all of it off.
struct ImageQuality {
    AntiAliasing antiAliasing = AntiAliasing::Fxaa;
    bool softShadows = false;       // shadow edges filtered over a few texels instead of one
    bool trilinearFiltering = true; // tiled textures that ask for it blend between mip levels

    // The plain picture: no smoothing, hard shadow edges, one mip level per pixel.
    static ImageQuality Plain() { return {AntiAliasing::Off, false, false}; }
    bool operator==(const ImageQuality&) const = default;
};

class RenderSettings : public Subsystem {
public:
    Color ambientLight{0.42f, 0.45f, 0.52f, 1.f}; // light from the sky on every surface
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.72f, 0.80f, 0.90f, 1.f};
    float fogStartDistance = 80.f; // Linear
    float fogEndDistance = 400.f;  // Linear
    float fogDensity = 0.01f;      // Exponential
    Color skyTopColor{0.25f, 0.47f, 0.85f, 1.f};
    Color skyHorizonColor{0.72f, 0.82f, 0.95f, 1.f};
    Color skyGroundColor{0.36f, 0.36f, 0.34f, 1.f};
    // The direction sunlight travels (from the sun towards the ground).
    Vector3 sunDirection = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
    Color sunColor{1.f, 0.96f, 0.88f, 1.f};
    float sunIntensity = 1.f;
    float shadowStrength = 0.65f; // 0: no shadows, 1: black shadows
    float shadowDistance = 90.f;  // shadows are drawn this far around the camera

    ImageQuality imageQuality; // kept across scenes

    // Puts every field of the look back to its default; the image quality stays.
    void Reset() {
        const ImageQuality quality = imageQuality;
        *this = RenderSettings();
        imageQuality = quality;
    }
    // Step 10: the next scene starts from the defaults.
    void OnSceneUnloaded() override { Reset(); }

    // The settings of the running engine.
    static RenderSettings& Current();
};

} // namespace engine
