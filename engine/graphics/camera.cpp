/*
 * Builds view and projection matrices from a camera's transform and lens fields, and projects
 * world points through both. Enabling and disabling keep the shared GraphicsScene's list current,
 * and the static lookups read that list.
 */
#include "engine/graphics/camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/internal/graphics_scene.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    const Vector3 eye = t->position();
    return glm::lookAtLH(eye, eye + t->forward(), t->up());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    // A near and far plane of 0 become 0.001 and 0.011, so the depth range is not zero.
    const float nearPlane = std::max(nearClipPlane, 0.001f);
    const float farPlane = std::max(farClipPlane, nearPlane + 0.01f);
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0.f ? aspect : 1.f, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint, float aspect) const {
    const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.f);
    const Vector4 clip = ProjectionMatrix(aspect) * view;
    // Here clip.w equals the view depth, so a point level with the eye has no projection; it
    // reports the centre instead.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
    // After the divide, -1 … 1 maps to 0 … 1: 0.5 becomes 0.75.
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

Camera* Camera::active() {
    auto* scene = Engine::Current().FindService<GraphicsScene>();
    return scene ? scene->ActiveCamera() : nullptr;
}

Camera* Camera::main() {
    auto* scene = Engine::Current().FindService<GraphicsScene>();
    if (!scene) return nullptr;
    for (Camera* c : scene->cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return scene->ActiveCamera();
}

void Camera::OnEnable() { Engine::Current().Service<GraphicsScene>().Add(*this); }

void Camera::OnDisable() {
    if (auto* scene = Engine::Current().FindService<GraphicsScene>()) scene->Remove(*this);
}

} // namespace engine
