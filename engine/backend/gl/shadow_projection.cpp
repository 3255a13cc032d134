#include "engine/backend/gl/shadow_projection.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace engine {

ShadowProjection SnappedShadowProjection(const Vector3& sunDirection, const Vector3& centre, float radius,
                                         int mapSize) {
    ShadowProjection p;
    const Vector3 dir = glm::length(sunDirection) > 1e-6f ? glm::normalize(sunDirection) : Vector3(0.f, -1.f, 0.f);
    p.radius = radius;
    p.depth = radius * 6.f;
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0.f, 0.f, 1.f) : Vector3(0.f, 1.f, 0.f);
    p.lightView = glm::lookAtLH(centre - dir * (radius * 3.f), centre, up);
    Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, p.depth);
    // Shift the box so that the world origin lands on a whole texel: the sun's view only turns
    // with the sun, so the whole texel grid then stays put in the world however the box moves.
    const Vector4 origin = projection * p.lightView * Vector4(0.f, 0.f, 0.f, 1.f);
    const float half = static_cast<float>(mapSize) * 0.5f;
    const Vector2 texel(origin.x * half, origin.y * half);
    const Vector2 snap = (glm::round(texel) - texel) / half;
    projection[3][0] += snap.x;
    projection[3][1] += snap.y;
    p.lightViewProjection = projection * p.lightView;
    return p;
}

Vector2 ShadowTexelOf(const ShadowProjection& projection, const Vector3& world, int mapSize) {
    const Vector4 clip = projection.lightViewProjection * Vector4(world, 1.f);
    return (Vector2(clip.x, clip.y) * 0.5f + 0.5f) * static_cast<float>(mapSize);
}

} // namespace engine
