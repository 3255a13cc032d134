/*
 * Puts a component's physics settings and calls through to a Bullet rigid body that PhysicsWorld
 * owns. OnEnable and OnDisable register and unregister the body, and native_ being null is the
 * sign that there is none. Without a body, velocities are read from the pending fields, and forces
 * and torques are dropped. Changes to the kinematic state or centre of mass are stored here and
 * then reported to the world through MarkDirty.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/transform.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"

namespace engine {

// The world's destructor clears native_, so a component that outlives the world skips this. Find
// is used since it can return null, where Get needs a running engine.
Rigidbody::~Rigidbody() {
    if (native_)
        if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool value) {
    // Setting the same value again must not drop the interpolated pose or mark the body dirty.
    if (kinematic_ == value) return;
    kinematic_ = value;
    if (value) {
        // Frozen where it is from this moment: no velocity is left over for later.
        pendingVelocity_ = pendingAngular_ = Vector3(0.f);
        if (native_) {
            native_->body->setLinearVelocity(btVector3(0, 0, 0));
            native_->body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // An interpolated body stops where it is shown, not at its last step pose a little ahead.
    if (native_) native_->shown = false;
    if (native_) PhysicsWorld::Get().MarkDirty(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    // A centre set by code wins over the world's computed one, and needs no body.
    if (comSet_) return com_;
    if (!native_) return Vector3(0.f);
    PhysicsWorld::Get().Prepare(*this); // a body not yet built has no centre of mass to read
    return native_->com;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    // A separate flag lets (0, 0, 0) count as a chosen centre rather than as unset.
    comSet_ = true;
    com_ = local;
    if (native_) PhysicsWorld::Get().MarkDirty(*this);
}

void Rigidbody::ResetCenterOfMass() {
    comSet_ = false;
    if (native_) PhysicsWorld::Get().MarkDirty(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const { return transform()->TransformPoint(centerOfMass()); }

Vector3 Rigidbody::velocity() const {
    if (!native_) return pendingVelocity_;
    return FromBt(native_->body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // The value is discarded, not kept for when the body turns dynamic again.
    if (kinematic_) return;
    pendingVelocity_ = v;
    if (native_) native_->body->setLinearVelocity(ToBt(v));
}

Vector3 Rigidbody::angularVelocity() const {
    if (!native_) return pendingAngular_;
    return FromBt(native_->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (kinematic_) return;
    pendingAngular_ = w;
    if (native_) native_->body->setAngularVelocity(ToBt(w));
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    if (!native_) return pendingVelocity_;
    const btRigidBody& b = *native_->body;
    // Bullet wants the offset from the centre of mass and adds spin × offset: spin (0, 2, 0) at
    // offset (1, 0, 0) adds (0, 0, -2).
    return FromBt(b.getVelocityInLocalPoint(ToBt(worldPoint) - b.getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!native_ || kinematic_) return;
    btRigidBody& b = *native_->body;
    // The floor keeps the division below finite when mass is zero.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        b.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        b.applyCentralForce(ToBt(force * m));
        break;
    case ForceMode::Impulse:
        // An impulse of 10 on a mass of 2 adds 5 to the velocity.
        b.setLinearVelocity(b.getLinearVelocity() + ToBt(force / m));
        break;
    case ForceMode::VelocityChange:
        b.setLinearVelocity(b.getLinearVelocity() + ToBt(force));
        break;
    }
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(transform()->TransformDirection(localForce), mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!native_ || kinematic_) return;
    btRigidBody& b = *native_->body;
    // The offset is in world axes; a force with no offset turns nothing.
    const btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
    case ForceMode::Force:
        b.applyForce(ToBt(force), rel);
        break;
    case ForceMode::Acceleration:
        b.applyForce(ToBt(force * m), rel);
        break;
    case ForceMode::Impulse:
        b.applyImpulse(ToBt(force), rel);
        break;
    case ForceMode::VelocityChange:
        // Multiplying by mass cancels the division Bullet makes for an impulse.
        b.applyImpulse(ToBt(force * m), rel);
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!native_ || kinematic_) return;
    btRigidBody& b = *native_->body;
    switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration:
        b.applyTorque(ToBt(torque));
        break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange:
        b.applyTorqueImpulse(ToBt(torque));
        break;
    }
}

Vector3 Rigidbody::position() const {
    Vector3 p;
    Quaternion q;
    // StepPose fills both values, so the rotation is fetched and ignored here.
    if (const PhysicsWorld* w = PhysicsWorld::Find(); w && w->StepPose(*this, p, q)) return p;
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    Vector3 p;
    Quaternion q;
    if (const PhysicsWorld* w = PhysicsWorld::Find(); w && w->StepPose(*this, p, q)) return q;
    return transform()->rotation();
}

// Only the Transform is written; this call leaves the Bullet body's velocity alone.
void Rigidbody::MovePosition(const Vector3& p) { transform()->SetPosition(p); }

void Rigidbody::MoveRotation(const Quaternion& q) { transform()->SetRotation(q); }

} // namespace engine
