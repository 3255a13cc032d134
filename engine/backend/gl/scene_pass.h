#pragma once
// ScenePass: the 3D part of a frame — sky, the sun's shadow map, then every drawn mesh renderer,
// opaque ones batched by mesh and texture into instanced draws, blended ones after them far to near.
#include "engine/backend/gl/gl_program.h"
#include "engine/backend/gl/gl_resources.h"
#include "engine/backend/gl/render_stats.h"
#include "engine/backend/gl/shadow_projection.h"
#include "engine/math/math_types.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Camera;
class GraphicsScene;
class RenderSettings;

// The sun the pass lights with: from an enabled directional light, else from the render settings.
struct SunState {
    Vector3 direction{0.f, -1.f, 0.f}; // the way the light travels
    Vector3 color{1.f};                // colour times intensity
    float shadowStrength = 0.f;
};

class ScenePass {
public:
    // Makes what every frame needs. The shaders and the shadow map are made on the first frame
    // seen by a camera; if the driver refuses them the 3D pass stays off (logged once).
    bool Init(std::string& whyNot);
    // Draws the scene seen by `camera` (nullptr: clears to the sky colour) into the bound
    // framebuffer of `width` × `height` pixels: Cull, DrawShadows and DrawLit in a row.
    void Draw(GraphicsScene& scene, const RenderSettings& settings, const SunState& sun, Camera* camera, int width,
              int height);
    // The same in three steps, so a frame can put other work between them: Cull picks and sends
    // what the camera and the sun see (no drawing), DrawShadows draws the sun's shadow map and
    // leaves the bound framebuffer as it was, DrawLit draws the picture into the bound framebuffer
    // (and the shadow map first, if DrawShadows was not called). `settings` must outlive DrawLit.
    void Cull(GraphicsScene& scene, const RenderSettings& settings, const SunState& sun, Camera* camera, int width,
              int height);
    void DrawShadows();
    void DrawLit();
    const ScenePassStats& stats() const { return stats_; }
    GlResources& resources() { return resources_; }

    static constexpr int kShadowMapSize = 1024;

private:
    bool Prepare();
    bool Build(std::string& whyNot);
    struct Item {
        const GpuMesh* mesh;
        GLuint texture;
        std::uint64_t key;
        float distance;
        std::uint32_t instance; // index into instances_
    };
    void DrawSky(const RenderSettings& settings, const SunState& sun, const Matrix4& inverseViewProjection,
                 const Vector3& eye);
    void DrawShadowMap(const Matrix4& lightViewProjection);
    // Draws runs of items that share mesh and texture as one instanced call each; items must be
    // ordered so that such runs are contiguous, their instances consecutive from `firstInstance`.
    // Adds the number of calls made to `calls` and of triangles sent to `triangles`.
    void DrawRuns(const std::vector<Item>& items, std::size_t firstInstance, bool bindTextures, int& calls,
                  int& triangles);
    void Upload(const std::vector<GlResources::Instance>& data);
    // Sends every mesh and texture the scene's renderers may draw to the GPU whenever the set of
    // renderers changes, so a first look at something (or its far stand-in) mid-drive costs no
    // upload and no allocation.
    void UploadWhenRenderersChange(const GraphicsScene& scene);

    struct Uniforms {
        GLint viewProjection, shadowMatrix, cameraPosition, normalOffset, mainTexture, shadowMap, toSun, sunColor,
            ambientSky, ambientGround, shadowStrength, shadowTexel, fogColor, fogParams;
    };
    // The lit shader in the variant a frame needs, built on first use (fog mode, shadows, soft
    // shadows); the plain variant when the driver refuses one (logged).
    struct LitVariant {
        GlProgram program;
        Uniforms u{};
        bool tried = false;
    };
    static constexpr int kLitVariants = 3 * 2 * 2;
    LitVariant& Lit(int fogMode, bool shadows, bool softShadows);
    bool BuildLit(LitVariant& variant, int fogMode, bool shadows, bool softShadows, std::string& whyNot);
    // Reorders the opaque items run by run, nearest run first (the huge ones still last), so the
    // depth test spares the shading of what nearer runs hide.
    void OrderRunsFrontToBack();

    // What Cull found for the steps after it.
    struct View {
        const RenderSettings* settings = nullptr;
        SunState sun;
        int width = 0, height = 0;
        bool lit = false; // false: DrawLit clears to the sky colour only
        Matrix4 viewProjection{1.f};
        Vector3 eye{0.f};
        bool clearToColor = false;
        Color background;
        ShadowProjection shadow;
        float shadowRadius = 1.f;
        bool shadows = false; // a shadow map is drawn and read
        bool shadowsDrawn = false;
    };
    View view_;

    GlResources resources_;
    std::array<LitVariant, kLitVariants> lit_;
    GlProgram depth_;
    GlProgram sky_;
    GLuint skyVao_ = 0;
    GLuint instanceBuffer_ = 0;
    std::size_t instanceCapacity_ = 0;
    GLuint shadowFbo_ = 0;
    GLuint shadowMap_ = 0;
    ScenePassStats stats_;
    std::uint64_t frame_ = 0;
    const GraphicsScene* uploadedScene_ = nullptr;
    std::size_t uploadedRenderers_ = 0;
    bool prepared_ = false;
    bool ready_ = false;

    // Reused every frame so that a steady scene allocates nothing.
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    std::vector<Item> casters_;
    struct Run {
        std::uint32_t first, count;
        float nearest;
        bool huge;
    };
    std::vector<Run> runs_;
    std::vector<Item> ordered_;
    std::vector<GlResources::Instance> instances_;      // camera pass, in item order after sorting
    std::vector<GlResources::Instance> frameInstances_; // gathered, before sorting
    std::vector<GlResources::Instance> casterInstances_;

    GLint depthViewProjection_ = -1;
    struct SkyUniforms {
        GLint inverseViewProjection, cameraPosition, top, horizon, ground, toSun, sunColor, fogOn, fogColor;
    } sky_u_{};
};

} // namespace engine
