/*
 * Turns gas, brake, steer, handbrake and boost values into motor torque, brake torque, steering
 * angle and sideways grip on the wheel colliders. Update runs in a fixed order: device input is
 * read if it applies, Drive writes the wheels, then AlignWheels poses the models from the
 * colliders. The input fields are the meeting point, so keys, on-screen controls or driving code
 * can fill them and Drive treats them alike. Signed forward speed decides between braking and
 * reversing.
 */
#include "engine/vehicle/vehicle_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_events.h"
#include "engine/vehicle/vehicle_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VehicleController::Awake() {
    body_ = GetComponent<Rigidbody>();
    if (wheels.empty()) {
        const std::vector<WheelCollider*> found = gameObject()->GetComponentsInChildren<WheelCollider>(true);
        for (WheelCollider* w : found) {
            VehicleWheel wheel;
            wheel.collider = w;
            // The wheel's place in the vehicle's own space decides: z above 0 is front, and
            // exactly 0 counts as rear.
            const bool front = transform()->InverseTransformPoint(w->transform()->position()).z > 0.f;
            wheel.steer = front;
            wheel.handbrake = !front;
            wheels.push_back(wheel);
        }
    }
    CaptureBaseGrips();
}

// Entry i belongs to wheels[i]; a wheel without a collider keeps 1 so the indexes still match. The
// grips must be read before the handbrake scales them.
void VehicleController::CaptureBaseGrips() {
    baseSidewaysGrip_.assign(wheels.size(), 1.f);
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (WheelCollider* w = wheels[i].collider.get()) baseSidewaysGrip_[i] = w->sidewaysGrip;
}

void VehicleController::Start() { VehicleEvents::RaiseSpawned(*this); }

std::vector<VehicleController*> VehicleController::FindAll() {
    return GameObject::FindObjectsOfType<VehicleController>();
}

Rigidbody* VehicleController::rigidbody() const { return body_.get(); }

// Only motion along the vehicle's forward axis counts, so a pure sideways slide reads 0, as does a
// missing body.
float VehicleController::speed() const {
    const Rigidbody* rb = body_.get();
    return rb ? glm::dot(rb->velocity(), transform()->forward()) : 0.f;
}

float VehicleController::EngineTorque(float forwardSpeed) const {
    if (topSpeed <= 0.f || forwardSpeed >= topSpeed) return 0.f;
    // Rolling backward clamps to 0 and so gets full torque. At 15 of topSpeed 30, f is 0.5 and the
    // factor 0.8, giving 1920 of 2400.
    const float f = Mathf::Clamp01(forwardSpeed / topSpeed);
    return maxEngineTorque * Mathf::LerpUnclamped(1.f, torqueAtTopSpeed, f);
}

void VehicleController::Update() {
    // When this is skipped, the inputs stay as other code last wrote them.
    if (!aiDriven && canControl && VehicleSettings::Instance().controllerType != ControllerType::mobile)
        ReadDeviceInput();
    Drive();
    AlignWheels();
}

void VehicleController::ReadDeviceInput() {
    float gas = 0.f, brake = 0.f, steer = 0.f, handbrake = 0.f;
    bool boost = false;
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) gas = 1.f;
    if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) brake = 1.f;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) steer += 1.f;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) steer -= 1.f;
    if (Input::GetKey(KeyCode::Space)) handbrake = 1.f;
    if (Input::GetKey(KeyCode::LeftShift)) boost = true;
    // A connected pad drives too, whichever of keys or pad was chosen: a desktop player picks up either.
    if (Input::gamepadConnected()) {
        gas = std::max(gas, Input::GetAxis(GamepadAxis::TriggerRight));
        brake = std::max(brake, Input::GetAxis(GamepadAxis::TriggerLeft));
        // Stick and keys add up, so opposite directions cancel; the clamp below keeps the sum in
        // range.
        steer += Input::GetAxis(GamepadAxis::LeftX);
        if (Input::GetButton(GamepadButton::South)) handbrake = 1.f;
        if (Input::GetButton(GamepadButton::West)) boost = true;
    }
    gasInput = Mathf::Clamp01(gas);
    brakeInput = Mathf::Clamp01(brake);
    steerInput = Mathf::Clamp(steer, -1.f, 1.f);
    handbrakeInput = handbrake;
    boostInput = boost ? 2.5f : 1.f;
}

void VehicleController::Drive() {
    Rigidbody* rb = body_.get();
    if (!rb) return;
    const float v = speed();
    // The inputs are public and may hold any value, so they are clamped again here; without
    // control they count as 0.
    const float gas = canControl ? Mathf::Clamp01(gasInput) : 0.f;
    const float brake = canControl ? Mathf::Clamp01(brakeInput) : 0.f;
    const float steer = canControl ? Mathf::Clamp(steerInput, -1.f, 1.f) : 0.f;
    const float handbrake = canControl ? Mathf::Clamp01(handbrakeInput) : 0.f;
    const float boost = Mathf::Clamp(boostInput, 1.f, 2.5f);

    // Brake pedal: brakes while rolling forward; held at a standstill (and no gas) it reverses.
    const bool reversing = brake > 0.1f && gas < 0.1f && v < 0.5f;
    float drive = 0.f;
    float braking = 0.f;
    if (reversing) {
        // Full brake gives -1200 with the default torque, half the forward maximum. At
        // reverseTopSpeed the push stops, but no brake is applied.
        if (-v < reverseTopSpeed) drive = -brake * maxEngineTorque * 0.5f;
    } else {
        drive = gas * EngineTorque(v) * boost;
        braking = brake * maxBrakeTorque;
        if (gas > 0.1f && v < -0.5f) braking = std::max(braking, gas * maxBrakeTorque); // gas while rolling back
    }
    int powered = 0;
    for (const VehicleWheel& w : wheels)
        if (w.power && w.collider) ++powered;
    // The total is shared out, so fewer powered wheels each get more: 2400 gives 600 on each of
    // four wheels, or 1200 on each of two.
    const float perWheel = powered > 0 ? drive / static_cast<float>(powered) : 0.f;

    // Steering narrows with speed so a fast car does not spin.
    const float dt = Time::deltaTime();
    const float speedShare = topSpeed > 0.f ? Mathf::Clamp01(std::abs(v) / topSpeed) : 0.f;
    const float range = Mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, speedShare);
    // The rate scales with range, so centre to full lock takes 1 / steerSpeed seconds, 0.2 s by
    // default, at any steady speed.
    steerAngle_ = Mathf::MoveTowards(steerAngle_, steer * range, steerSpeed * range * dt);

    // Wheels given after Awake (a vehicle put together while already active) get their grips now.
    if (baseSidewaysGrip_.size() != wheels.size()) CaptureBaseGrips();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i].collider.get();
        if (!w) continue;
        w->motorTorque = wheels[i].power ? perWheel : 0.f;
        w->brakeTorque = braking;
        // Set from the stored grip each frame, so letting go of the handbrake restores it and the
        // scaling below does not compound.
        w->sidewaysGrip = baseSidewaysGrip_[i];
        if (wheels[i].handbrake && handbrake > 0.f) {
            // The stronger brake wins; the two do not add up. Handbrake 0.5 gives 2500 torque and,
            // with handbrakeGrip 0.6, leaves 0.8 of the grip.
            w->brakeTorque = std::max(w->brakeTorque, handbrake * handbrakeTorque);
            w->sidewaysGrip = baseSidewaysGrip_[i] * Mathf::Lerp(1.f, handbrakeGrip, handbrake);
        }
        if (wheels[i].steer) w->steerAngle = steerAngle_;
    }
    if (AudioSource* sound = engineSound.get()) {
        const float share = topSpeed > 0.f ? Mathf::Clamp01(std::abs(v) / topSpeed) : 0.f;
        sound->pitch = Mathf::Lerp(minEnginePitch, maxEnginePitch, share);
    }
}

void VehicleController::AlignWheels() {
    // Fetched only when a hook is set; without one the ground casts are skipped.
    PhysicsWorld* world = onWheelAligned ? &PhysicsWorld::Get() : nullptr;
    for (const VehicleWheel& wheel : wheels) {
        WheelCollider* w = wheel.collider.get();
        if (!w) continue;
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        if (Transform* visual = wheel.visual.get()) {
            visual->SetPosition(position);
            visual->SetRotation(rotation);
        }
        if (!world) continue;
        RaycastHit hit;
        // The same cast as the suspension's (see physics_wheels.cpp), so the shown wheel meets
        // the ground the physics found.
        const bool ground =
            world->Raycast(position, -w->transform()->up(), w->radius + w->suspensionDistance, Physics::kAllLayers,
                           false, body_.get(), hit, PhysicsWorld::RayShapes::convexCast);
        onWheelAligned(wheel, ground);
    }
}

} // namespace engine
