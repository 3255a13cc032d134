#pragma once
// Physics: the queries and settings game code uses by name — ray casts, the layer collision
// matrix and gravity. All calls go to the running engine's PhysicsWorld.
#include "engine/math/math_types.h"
#include "engine/physics/collision.h"

#include <cstdint>

namespace engine::Physics {

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Every layer but "Ignore Raycast".
inline constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// Casts a ray; true with the nearest hit within maxDistance on a layer in layerMask. Triggers
// are hit too; a collider that contains the origin is not.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             std::uint32_t layerMask = kDefaultRaycastLayers);
// The same, hit point unwanted.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
             std::uint32_t layerMask = kDefaultRaycastLayers);
// Makes colliders on layers a and b pass through each other (or collide again with ignore false).
void IgnoreLayerCollision(int a, int b, bool ignore = true);
bool GetIgnoreLayerCollision(int a, int b);
// The layers that collide with `layer`, as a mask.
std::uint32_t LayerCollisionMask(int layer);
Vector3 gravity();
void SetGravity(const Vector3& g);

} // namespace engine::Physics
