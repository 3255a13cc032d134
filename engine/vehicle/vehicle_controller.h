#pragma once
// VehicleController: drives a car's WheelColliders from its inputs (gas, brake, steer,
// handbrake, boost). The game's on-screen controls write the inputs; when the run's controller
// type is keyboard or gamepad, a player vehicle reads them from the keys or the pad itself.
// Each frame it also lines the visual wheels up with their colliders and reports to an
// optional per-wheel hook whether that wheel's ground ray found solid ground outside the vehicle.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <functional>
#include <vector>

namespace engine {

class AudioSource;
class Rigidbody;
class Transform;
class WheelCollider;

struct VehicleWheel {
    Ref<WheelCollider> collider;
    Ref<Transform> visual; // the wheel model, posed from the collider each frame (optional)
    bool steer = false;
    bool power = true;
    bool handbrake = false;
};

class VehicleController : public Component {
public:
    // Filled at wake from every WheelCollider below when left empty: the front half steers,
    // all wheels drive, the rear half takes the handbrake.
    std::vector<VehicleWheel> wheels;

    // Inputs. Gas, brake and handbrake 0 … 1, steer -1 … 1, boost 1 … 2.5 (multiplies the drive).
    float gasInput = 0.f;
    float brakeInput = 0.f;
    float steerInput = 0.f;
    float handbrakeInput = 0.f;
    float boostInput = 1.f;
    bool canControl = true; // false: the vehicle ignores its inputs and rolls freely
    bool aiDriven = false;  // driven by code, never by the player's controls

    // Drive, design-time.
    float maxEngineTorque = 2400.f; // newton-metres at the wheels at standstill, shared by the driven wheels
    float torqueAtTopSpeed = 0.6f;  // share of maxEngineTorque left at top speed (a falling torque curve)
    float topSpeed = 30.f;          // units per second; the engine gives no drive above it
    float reverseTopSpeed = 8.f;
    float maxBrakeTorque = 3000.f;    // per wheel
    float handbrakeTorque = 5000.f;   // per handbrake wheel
    float handbrakeGrip = 0.6f;       // share of sideways grip the handbrake wheels keep (drifts)
    float maxSteerAngle = 35.f;       // degrees at standstill
    float highSpeedSteerAngle = 12.f; // degrees at top speed
    float steerSpeed = 5.f;           // how fast the wheels follow the steering input, per second

    // Engine sound: pitch runs from minEnginePitch at rest to maxEnginePitch at top speed.
    Ref<AudioSource> engineSound;
    float minEnginePitch = 0.8f;
    float maxEnginePitch = 2.f;

    // Called for every wheel after its visual alignment: `groundHit` tells whether the wheel's
    // ground ray (from its centre down its up axis over radius + suspension) hit a collider that
    // is neither a trigger nor part of this vehicle. Not called while unset.
    std::function<void(const VehicleWheel& wheel, bool groundHit)> onWheelAligned;

    // Forward speed in units per second (negative when reversing).
    float speed() const;
    float speedKmh() const { return speed() * 3.6f; }
    // The body on this object, or nullptr.
    Rigidbody* rigidbody() const;
    // The drive torque curve at a forward speed (units per second), before boost.
    float EngineTorque(float forwardSpeed) const;

    // Every controller on an active object of the scene.
    static std::vector<VehicleController*> FindAll();

    // Takes the body and, when none were given, the wheels below.
    void Awake() override;
    // Announces the vehicle (vehicle-spawned event).
    void Start() override;
    // Reads keys or pad when they drive it, applies the inputs to the wheels, aligns the visual wheels.
    void Update() override;

private:
    // The wheels' own sideways grips, which the handbrake scales from.
    void CaptureBaseGrips();
    void ReadDeviceInput();
    void Drive();
    void AlignWheels();

    Ref<Rigidbody> body_; // on this object
    std::vector<float> baseSidewaysGrip_;
    float steerAngle_ = 0.f;
};

} // namespace engine
