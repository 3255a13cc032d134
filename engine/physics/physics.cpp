/*
 * Forwards the free functions to the one PhysicsWorld behind Get() and keeps no state of its own,
 * so answers and settings are whatever that world holds at the time of the call.
 */
#include "engine/physics/physics.h"

#include "engine/physics/internal/physics_world.h"

namespace engine::Physics {

bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             std::uint32_t layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, true, nullptr, hit);
}

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask) {
    // The other overload needs a hit to write to; this one is dropped on return.
    RaycastHit unused;
    return Raycast(origin, direction, unused, maxDistance, layerMask);
}

void IgnoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore); }

// Negated, because LayersCollide answers the opposite question.
bool GetIgnoreLayerCollision(int a, int b) { return !PhysicsWorld::Get().LayersCollide(a, b); }

std::uint32_t LayerCollisionMask(int layer) { return PhysicsWorld::Get().LayerMask(layer); }

Vector3 gravity() { return PhysicsWorld::Get().gravity(); }

void SetGravity(const Vector3& g) { PhysicsWorld::Get().SetGravity(g); }

} // namespace engine::Physics
