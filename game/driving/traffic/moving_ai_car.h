#pragma once
// MovingAICar: one car of the city traffic. It waits 2 s after it starts, joins its route, then
// every frame runs four traffic checks by ray (close ahead, traffic light, queue, road under its
// front) and a driving step that steers towards the current waypoint and keeps its speed with
// the body's drag. It meets the player only through physics; an obstacle breaks it down for good.
// A frame costs it at most four rays (one front ray answers the close, light and queue checks),
// within the six the traffic allows a car, plus one when it joins its route.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/graphics/material.h"
#include "engine/math/math_types.h"
#include "engine/physics/collision.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class Light;
class Rigidbody;
class Transform;
class WheelCollider;
} // namespace engine

namespace game {

namespace traffic {
class CarFrame;
}

class MovingAICar : public engine::Component {
public:
    // Ray lengths and driving numbers the traffic is tuned to.
    static constexpr float kCloseAheadDistance = 5.f;
    static constexpr float kSignalDistance = 50.f;
    static constexpr float kQueueDistance = 40.f;
    static constexpr float kRoadDistance = 2.f;
    static constexpr float kJoinDistance = 50.f;
    static constexpr float kSlowdownDragStep = 15.f;
    static constexpr float kCruiseLimit = 30.f;     // units per second
    static constexpr float kWaypointReach = 15.f;   // a waypoint this close counts as passed
    static constexpr float kFacingAngle = 170.f;    // yaw difference at which a light faces the car
    static constexpr float kStartDelay = 2.f;       // seconds
    static constexpr float kRearRadiusDrop = 0.15f; // rear wheels are this much smaller
    static constexpr float kTriggerDrag = 10.f;     // drag set by an "AI_TRIGGER" volume

    // Design-time.
    engine::Ref<engine::WheelCollider> FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel;
    float vehicleCenterOfMass = 0.3f;                  // height of the body's centre of mass
    float steeringSharpness = 30.f;                    // degrees at full steering input
    float Speedofvehicle = 150.f;                      // each wheel's motor torque is 5 × this
    engine::Ref<engine::GameObject> waypointContainer; // the route (set by the spawner)
    bool Istwoway = false;                             // drive the route's waypoints in reverse order
    // Ray origins at the front, front left and front right; each ray runs along its forward axis.
    engine::Ref<engine::Transform> Raycastobj, RaycastobjLeft, RaycastobjRight;
    std::array<engine::Ref<engine::Light>, 2> Brakelights;
    engine::Ref<engine::GameObject> CarBody;       // the body whose texture is varied
    std::vector<engine::Material> CarBodyMaterial; // the liveries to draw from
    engine::AudioClipPtr Vehiclesound, Sirensoundclip;
    engine::Ref<engine::AudioSource> Thisaudio, Siresound; // the siren source may be absent

    // Run-time state.
    engine::Ref<engine::Rigidbody> Myrigidbody;
    std::vector<engine::Ref<engine::Transform>> waypoints;
    std::int32_t currentWaypoint = 0;
    float inputSteer = 0.f;
    bool Ismoving = false;
    bool Started = false;
    bool Isgrounded = false;
    bool Isslowdown = false;
    bool IsRedSignal = false;
    float initialradiusvalue = 0.f;
    engine::RaycastHit hit; // the last ray hit; its collider is only valid in the frame of the cast
    engine::Vector3 currentangles{0.f};
    engine::Vector3 Hittransformangles{0.f};

    // True once an obstacle contact has broken the car down (it never drives again).
    bool brokenDown() const { return brokenDown_; }

    // Livery, body, wheels off, sounds, brake lights off; drives 2 s later.
    void Start() override;
    // The traffic checks, then the driving step.
    void LateUpdate() override;
    // An "AI_TRIGGER" volume brakes the car.
    void OnTriggerEnter(engine::Collider& other) override;
    // An "Obstacle" breaks the car down for good.
    void OnCollisionEnter(engine::Collision& collision) override;

    // Joins the route, and drives from now on (a car an obstacle broke down stays on its body).
    void MoveNow();
    // Builds the waypoint list from the route and picks the waypoint straight ahead, if any.
    void GetWaypointsAI();
    // Switches the four wheels on (full radius) or off (radius 0, no contact).
    void Setwheelstatus(bool status);

private:
    void TrafficChecks(const traffic::CarFrame& car);
    void DrivingStep(const traffic::CarFrame& car);
    void Stop();
    void Release();
    void ShowBrakeLights(bool on);
    std::array<engine::WheelCollider*, 4> Wheels() const;
    // Euler angles of a rotation, kept for the last one asked about.
    engine::Vector3 AnglesOf(const engine::Quaternion& rotation);

    bool brokenDown_ = false;
    bool missingPartsLogged_ = false;
    struct RotationAngles {
        engine::Quaternion rotation{1.f, 0.f, 0.f, 0.f};
        engine::Vector3 angles{0.f};
        bool known = false;
    } lastAngles_;
};

} // namespace game
