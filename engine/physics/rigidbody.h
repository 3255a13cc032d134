#pragma once
// Rigidbody: puts its object under physics. Dynamic bodies are moved by forces and write their
// pose back into the Transform after each step; kinematic bodies follow their Transform (moved by
// code) and push others. Drag damps the velocity in every step: v *= max(0, 1 - drag * dt).
#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {

struct BodyNative;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
// How the Transform shows a dynamic body between physics steps: at the last step pose (None),
// blended from the step before towards it by the frame's leftover step time (Interpolate, smooth
// at any frame rate, one step behind), or ahead of it by its velocity (Extrapolate). The physics
// itself always runs on the step poses.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

class Rigidbody : public Component {
public:
    float mass = 1.f;
    float drag = 0.f;          // linear damping per second
    float angularDrag = 0.05f; // angular damping per second
    bool useGravity = true;
    bool freezeRotation = false; // forces never turn the body (walking characters)
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    ~Rigidbody() override;

    bool isKinematic() const { return kinematic_; }
    // Switching to kinematic stops the body where it is; switching back lets forces move it again.
    void SetKinematic(bool value);

    // Centre of mass in the object's local frame; by default the middle of the solid colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    // Back to the automatic centre of mass.
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    // Radians per second about the world axes.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // Forces apply in the next physics step; impulses and velocity changes at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The object's pose as physics has it: the Transform's, except while interpolation shows a
    // blended pose, when it is the last step's.
    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body to the pose at the next step (a kinematic body sweeps there and pushes).
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    bool registered() const { return native_ != nullptr; }

    // Registers the body; colliders below it join its shape.
    void OnEnable() override;
    // Unregisters it; its colliders become static (or join a body further up).
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    BodyNative* native_ = nullptr; // owned by the PhysicsWorld
    bool kinematic_ = false;
    bool comSet_ = false;
    Vector3 com_{0.f};
    Vector3 pendingVelocity_{0.f};
    Vector3 pendingAngular_{0.f};
};

} // namespace engine
