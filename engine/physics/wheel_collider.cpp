/*
 * Registers the wheel with the physics world while enabled, and answers ground and pose queries
 * from stored state without casting a ray.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/core/transform.h"
#include "engine/physics/internal/ground_ray_memo.h"
#include "engine/physics/internal/physics_world.h"

namespace engine {

WheelCollider::WheelCollider() = default;
WheelCollider::~WheelCollider() = default;

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    // In the air `hit` is left untouched, so callers must check the result.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

// Without a registered body the wheel hangs at the full suspensionDistance.
void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform* t = transform();
    // Measured from the mount's current pose, so the wheel follows a body shown between steps.
    position = t->position() - t->up() * (registered_ && body_ ? drop_ : suspensionDistance);
    rotation = t->rotation() * EulerToQuaternion(Vector3(spinDegrees_, steerAngle, 0.f));
}

void WheelCollider::OnEnable() { PhysicsWorld::Get().AddWheel(*this); }

void WheelCollider::OnDisable() {
    // Find, not Get: at shutdown the engine or world may already be gone, leaving nothing to
    // unregister from.
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveWheel(*this);
    grounded_ = false;
    rpm_ = 0.f;
}

} // namespace engine
