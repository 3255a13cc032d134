#pragma once
// Camera: where the 3D pass looks from. The enabled camera with the highest depth draws the
// scene (the latest enabled wins a tie); its object's transform places it (looking along +z).
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor };

class Camera : public Component {
public:
    float fieldOfView = 60.f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f}; // used with SolidColor
    float depth = 0.f;

    // World to camera space (camera looks along +z, y up, x right).
    Matrix4 ViewMatrix() const;
    // Camera space to clip space for a picture of aspect width / height.
    Matrix4 ProjectionMatrix(float aspect) const;
    // Viewport coordinates of a world point: x, y in 0 … 1 from the bottom-left, z the distance in
    // front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& worldPoint, float aspect) const;

    // The camera that draws the scene, or nullptr when none is enabled.
    static Camera* active();
    // The first enabled camera tagged "MainCamera", else the active one.
    static Camera* main();

    // Joins the cameras that may draw.
    void OnEnable() override;
    // Leaves them.
    void OnDisable() override;

private:
    friend class GraphicsScene;
    int sceneIndex_ = -1;
    std::uint64_t enableOrder_ = 0;
};

} // namespace engine
