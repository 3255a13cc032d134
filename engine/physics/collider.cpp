/*
 * Registers a collider with the physics world while it is enabled, and removes it on disable or
 * destruction.
 */
#include "engine/physics/collider.h"

#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Find does not create a world, which matters when the engine's has already gone during
    // shutdown.
    if (native_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return native_ && native_->body ? native_->body->owner : nullptr; }

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveCollider(*this);
}

} // namespace engine
