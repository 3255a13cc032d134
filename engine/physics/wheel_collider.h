#pragma once
// WheelCollider: a suspension ray with a tyre, driving the Rigidbody above it. Each physics step
// it casts from its object's position (the mount) down the object's up axis over
// suspensionDistance + radius against solid colliders (never triggers, never its own body; the
// ray starts a radius above the mount so a sunken mount still finds the ground), pushes the body up with the spring
// and damper, and applies drive, brake and grip forces at the contact. Radius 0 means no contact.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <memory>

namespace engine {

class Collider;
class Rigidbody;

struct JointSpring {
    float spring = 35000.f; // newtons per unit of compression
    float damper = 4500.f;  // newtons per unit per second
};

// What the wheel stands on.
struct WheelHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    Vector3 forwardDir{0.f};
    Vector3 sidewaysDir{0.f};
    float force = 0.f;        // suspension force, newtons
    float forwardSlip = 0.f;  // used share of the forward grip (-1 … 1)
    float sidewaysSlip = 0.f; // used share of the sideways grip (-1 … 1)
    Collider* collider = nullptr;
};

struct GroundRayMemo;

class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    float radius = 0.4f;
    float suspensionDistance = 0.3f;
    JointSpring suspensionSpring;
    float forwardGrip = 1.f;  // friction coefficient along the tyre
    float sidewaysGrip = 1.f; // friction coefficient across it
    float rollingResistance = 0.015f;
    float motorTorque = 0.f; // newton-metres, positive drives forward
    float brakeTorque = 0.f; // newton-metres, always opposes rolling
    float steerAngle = 0.f;  // degrees, positive turns towards the object's right

    // True when the last step's suspension ray found ground.
    bool isGrounded() const { return grounded_; }
    // Fills `hit` with the ground under the wheel; false when in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Wheel centre and rotation (steer and spin) for the visual wheel.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // Revolutions per minute of a wheel rolling at the ground speed under it.
    float rpm() const { return rpm_; }
    Rigidbody* attachedRigidbody() const { return body_; }

    // Joins the physics world's wheels (and the body above it).
    void OnEnable() override;
    // Leaves them: no force and no ground from now on.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Rigidbody* body_ = nullptr; // the body above; cleared when either goes
    bool registered_ = false;
    bool grounded_ = false;
    float compression_ = 0.f;
    float spinDegrees_ = 0.f;
    float rpm_ = 0.f;
    float drop_ = 0.f; // wheel centre below the mount along its down axis, as of the last step
    WheelHit hit_;
    std::unique_ptr<GroundRayMemo> groundMemo_; // the last suspension cast, made when first registered
};

} // namespace engine
