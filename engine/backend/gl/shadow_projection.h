#pragma once
// ShadowProjection: the sun's view of the square shadow box around a point, for the shadow map.
// Plain math, no GL: the box is snapped to whole texels of the map so that, as the camera moves,
// every world point keeps its place on the texel grid and shadow edges stand still instead of
// crawling.
#include "engine/math/math_types.h"

namespace engine {

struct ShadowProjection {
    Matrix4 lightView{1.f};           // world to the sun's view (x right, y up, z along the light)
    Matrix4 lightViewProjection{1.f}; // world to the map's clip space (-1 … 1 across the box)
    float radius = 1.f;               // half the box's side, world units
    float depth = 6.f;                // the box's depth along the light, world units
};

// The projection of a box of half-side `radius` around `centre`, seen along `sunDirection` (the way
// the light travels), onto a square map of `mapSize` texels, its origin on a whole texel.
ShadowProjection SnappedShadowProjection(const Vector3& sunDirection, const Vector3& centre, float radius, int mapSize);

// Where a world point falls on the map, in texels from its bottom-left corner.
Vector2 ShadowTexelOf(const ShadowProjection& projection, const Vector3& world, int mapSize);

} // namespace engine
