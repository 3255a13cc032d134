// Wheel simulation: each wheel's suspension ray, spring and damper, and tyre forces on its body.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/internal/ground_ray_memo.h"
#include "engine/physics/internal/mount_frame.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PhysicsWorld::AddWheel(WheelCollider& w) {
    if (w.registered_) return;
    w.registered_ = true;
    if (!w.groundMemo_) w.groundMemo_ = std::make_unique<GroundRayMemo>();
    Rigidbody* rb = w.gameObject()->GetComponentInParent<Rigidbody>();
    if (rb && rb->native_) {
        w.body_ = rb;
        rb->native_->wheels.push_back(&w);
    } else {
        looseWheels_.push_back(&w);
    }
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    if (!w.registered_) return;
    w.registered_ = false;
    if (w.body_ && w.body_->native_) std::erase(w.body_->native_->wheels, &w);
    std::erase(looseWheels_, &w);
    w.body_ = nullptr;
    w.grounded_ = false;
}

void PhysicsWorld::RunWheels(float dt) {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (b.wheels.empty()) continue;
        const float share = std::max(b.owner->mass, 1e-4f) / static_cast<float>(b.wheels.size());
        const MountFrame frame(*b.owner->transform()); // the wheels only push the body: it stays put meanwhile
        for (WheelCollider* w : b.wheels)
            StepWheel(*w, b, frame, share, dt);
    }
}

void PhysicsWorld::StepWheel(WheelCollider& w, BodyNative& b, const MountFrame& frame, float massShare, float dt) {
    const Transform* t = w.transform();
    const Quaternion mount = frame.RotationOf(*t);
    const Quaternion steer = mount * EulerToQuaternion(Vector3(0.f, w.steerAngle, 0.f));
    const Vector3 up = mount * Vec3::up;
    const Vector3 top = frame.PositionOf(*t);
    const float reach = w.suspensionDistance + w.radius;
    const bool wasGrounded = w.grounded_;
    w.grounded_ = false;
    w.hit_ = WheelHit{};
    if (w.radius <= 0.f || reach <= 0.f) {
        w.drop_ = std::max(w.suspensionDistance, 0.f);
        w.compression_ = 0.f;
        return;
    }
    // The ray starts one radius above the mount, so a wheel whose mount has sunk to the ground (a
    // body resting on its belly when the wheels come back) still finds the ground and lifts it.
    const float lift = w.radius;
    RaycastHit ground;
    // The suspension keeps the convex cast: exact rays agree with it to the millimetre but not to
    // the bit, and a drive over the late ramps is decided by bits (a micrometre more or less on
    // one ground ray changes whether a fast vehicle lands a jump), so the handling the levels were
    // tuned on is the cast's. It casts only on what lies within the ray's reach, nearest first.
    // A wheel whose ray and ground are as they were last step takes that cast's hit (see GroundRayMemo).
    if (!CastRay(top + up * lift, -up, reach + lift, LayerMask(w.gameObject()->layer), false, b.owner, ground,
                 RayShapes::convexCast, w.groundMemo_.get())) {
        w.drop_ = w.suspensionDistance;
        w.compression_ = 0.f;
        return;
    }
    const float distance = ground.distance - lift; // from the mount; below 0 when the ground is above it
    // Suspension: spring on the compression, damper on its rate, never pulling the body down.
    const float compression = std::min(reach - distance, std::max(w.suspensionDistance, 0.f));
    // A wheel that has just found the ground compresses at the body's approach speed: taking the
    // whole compression as one step's travel (a wheel switched on under a resting body) flings it up.
    const float rate =
        wasGrounded ? (compression - w.compression_) / dt : -glm::dot(b.owner->GetPointVelocity(top), up);
    w.compression_ = compression;
    w.drop_ = std::max(distance - w.radius, 0.f);
    const float load = std::max(0.f, w.suspensionSpring.spring * compression + w.suspensionSpring.damper * rate);

    Vector3 forward = steer * Vec3::forward;
    forward -= ground.normal * glm::dot(forward, ground.normal);
    if (glm::length(forward) < 1e-5f) forward = steer * Vec3::forward;
    forward = glm::normalize(forward);
    const Vector3 side = glm::normalize(glm::cross(ground.normal, forward));

    w.grounded_ = true;
    w.hit_.point = ground.point;
    w.hit_.normal = ground.normal;
    w.hit_.forwardDir = forward;
    w.hit_.sidewaysDir = side;
    w.hit_.force = load;
    w.hit_.collider = ground.collider;

    Rigidbody& rb = *b.owner;
    const Vector3 v = rb.GetPointVelocity(ground.point);
    const float vLong = glm::dot(v, forward);
    const float vLat = glm::dot(v, side);
    w.rpm_ = vLong / (2.f * Mathf::PI * w.radius) * 60.f;
    w.spinDegrees_ = Mathf::Repeat(w.spinDegrees_ + w.rpm_ * 6.f * dt, 360.f);
    if (b.builtKinematic) return;

    // Tyre: drive minus brake and rolling loss along, grip that cancels sliding across, both
    // within the friction circle of the load.
    const float stopping = std::abs(vLong) * massShare / dt; // the force that stops the wheel in one step
    const float drive = w.motorTorque / w.radius;
    const float resist = std::abs(w.brakeTorque) / w.radius + w.rollingResistance * load;
    // Brakes and rolling loss oppose the rolling but never turn it round within one step.
    const float dir = Mathf::Sign(vLong);
    float longForce = drive - dir * std::min(resist, std::max(0.f, drive * dir + stopping));
    float latForce = -vLat * massShare / dt * 0.5f;
    const float longMax = w.forwardGrip * load;
    const float latMax = w.sidewaysGrip * load;
    longForce = Mathf::Clamp(longForce, -longMax, longMax);
    latForce = Mathf::Clamp(latForce, -latMax, latMax);
    const float circle = std::max(w.forwardGrip, w.sidewaysGrip) * load;
    const float total = std::sqrt(longForce * longForce + latForce * latForce);
    if (total > circle && total > 0.f) {
        longForce *= circle / total;
        latForce *= circle / total;
    }
    w.hit_.forwardSlip = longMax > 0.f ? longForce / longMax : 0.f;
    w.hit_.sidewaysSlip = latMax > 0.f ? latForce / latMax : 0.f;

    // Push at the contact, raised to the centre of mass's height so the tyre forces do not roll the body.
    const btVector3 com = b.body->getCenterOfMassPosition();
    const Vector3 comW = FromBt(com);
    const Vector3 tyrePoint = ground.point + up * glm::dot(comW - ground.point, up);
    b.body->applyForce(ToBt(up * load), ToBt(top - comW));
    b.body->applyForce(ToBt(forward * longForce + side * latForce), ToBt(tyrePoint - comW));
}

} // namespace engine
