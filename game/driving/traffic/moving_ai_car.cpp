#include "game/driving/traffic/moving_ai_car.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/driving/traffic/car_frame.h"
#include "game/driving/traffic/traffic_layers.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

void PlayLoop(engine::AudioSource& source, const engine::AudioClipPtr& clip, float volume, float fullWithin,
              float silentBeyond) {
    source.dopplerLevel = 0.f;
    source.spatialBlend = 1.f;
    source.volume = volume;
    source.minDistance = fullWithin;
    source.maxDistance = silentBeyond;
    source.clip = clip;
    source.loop = true;
    source.Play();
}

} // namespace

std::array<engine::WheelCollider*, 4> MovingAICar::Wheels() const {
    return {FrontLeftWheel.get(), FrontRightWheel.get(), RearLeftWheel.get(), RearRightWheel.get()};
}

void MovingAICar::Start() {
    // Livery: a body texture drawn from the liveries.
    if (!CarBodyMaterial.empty() && CarBody) {
        if (auto* renderer = CarBody->GetComponent<engine::MeshRenderer>()) {
            const int pick = engine::Random::Range(0, static_cast<int>(CarBodyMaterial.size()));
            renderer->material.mainTexture = CarBodyMaterial[static_cast<std::size_t>(pick)].mainTexture;
        }
    }
    // Body: a low centre of mass keeps the car on its wheels in turns.
    Myrigidbody = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = Myrigidbody.get()) {
        const Vector3 com = rb->centerOfMass();
        rb->SetCenterOfMass({com.x, vehicleCenterOfMass, com.z});
        rb->interpolation = engine::RigidbodyInterpolation::Interpolate;
    }
    if (engine::WheelCollider* fl = FrontLeftWheel.get()) initialradiusvalue = fl->radius;
    Setwheelstatus(false);
    engine::Physics::IgnoreLayerCollision(traffic::kPlayerLayer, traffic::kTrafficBodyLayer, false);

    if (engine::AudioSource* engineSound = Thisaudio.get()) PlayLoop(*engineSound, Vehiclesound, 0.75f, 20.f, 25.f);
    if (engine::AudioSource* siren = Siresound.get()) PlayLoop(*siren, Sirensoundclip, 0.15f, 15.f, 20.f);

    ShowBrakeLights(false);
    Invoke(&MovingAICar::MoveNow, kStartDelay);
}

void MovingAICar::MoveNow() {
    GetWaypointsAI();
    Started = true;
    // An obstacle hit while the car waited has broken it down: its wheels stay off.
    if (brokenDown_) return;
    Ismoving = true;
    Setwheelstatus(true);
}

void MovingAICar::Setwheelstatus(bool status) {
    if (!Myrigidbody) return;
    Isgrounded = status;
    const float front = status ? initialradiusvalue : 0.f;
    const float rear = front - kRearRadiusDrop;
    const auto wheels = Wheels();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        engine::WheelCollider* w = wheels[i];
        if (!w) continue;
        w->SetEnabled(status);
        w->radius = i < 2 ? front : rear;
        w->gameObject()->layer = traffic::kTrafficWheelLayer;
    }
    engine::Physics::IgnoreLayerCollision(traffic::kPlayerLayer, traffic::kTrafficWheelLayer, true);
}

void MovingAICar::GetWaypointsAI() {
    waypoints.clear();
    if (GameObject* route = waypointContainer.get()) {
        const auto& children = route->transform()->children();
        waypoints.reserve(children.size());
        for (Transform* child : children)
            waypoints.emplace_back(child);
        if (Istwoway) std::reverse(waypoints.begin(), waypoints.end());
    }
    Transform* origin = Raycastobj.get();
    if (!origin) return;
    if (!engine::Physics::Raycast(origin->position(), origin->forward(), hit, kJoinDistance)) return;
    GameObject* ahead = hit.gameObject();
    if (!ahead || !ahead->CompareTag("Waypoint")) return;
    // A waypoint of another route (or a name not on this one) leaves the index as it is.
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        if (Transform* w = waypoints[i].get(); w && w->gameObject()->name == ahead->name) {
            currentWaypoint = static_cast<std::int32_t>(i);
            return;
        }
    }
}

void MovingAICar::LateUpdate() {
    // The developer's key: every car joins its route again and drives. A broken-down car stays broken.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && !brokenDown_) {
        GetWaypointsAI();
        Ismoving = true;
        Setwheelstatus(true);
    }
    const traffic::CarFrame car(*transform()); // the car's pose once, for every part mounted on it
    TrafficChecks(car);
    DrivingStep(car);
}

void MovingAICar::TrafficChecks(const traffic::CarFrame& car) {
    Transform* front = Raycastobj.get();
    engine::Rigidbody* rb = Myrigidbody.get();
    if (!front || !rb) {
        if (!missingPartsLogged_) {
            engine::Log("traffic", "'" + gameObject()->name + "' has no front ray origin or body: it cannot drive");
            missingPartsLogged_ = true;
        }
        return;
    }
    const Vector3 origin = car.PositionOf(*front);
    const engine::Quaternion facing = car.RotationOf(*front);
    const Vector3 forward = facing * engine::Vec3::forward;
    const Vector3 down = -(facing * engine::Vec3::up);

    // The close, light and queue checks cast the same ray from the front origin, 5, 50 and 40
    // units long, and nothing moves between them: one cast of the longest answers all three
    // (the nearest hit within a shorter reach is the long ray's hit when it lies that close).
    engine::RaycastHit ahead;
    const bool aheadHit = engine::Physics::Raycast(origin, forward, ahead, kSignalDistance);
    auto within = [&](float reach) { return aheadHit && ahead.distance <= reach; };

    // 1. Close ahead: the first of the three short rays that hits anything decides.
    GameObject* close = nullptr;
    if (within(kCloseAheadDistance)) {
        hit = ahead;
        close = hit.gameObject();
    } else {
        for (Transform* ray : {RaycastobjLeft.get(), RaycastobjRight.get()}) {
            if (ray && engine::Physics::Raycast(car.PositionOf(*ray), car.RotationOf(*ray) * engine::Vec3::forward, hit,
                                                kCloseAheadDistance)) {
                close = hit.gameObject();
                break;
            }
        }
    }
    if (close && (close->CompareTag("AI") || close->CompareTag("Player"))) {
        Isslowdown = true;
        rb->drag += kSlowdownDragStep;
    } else {
        Isslowdown = false;
    }

    // 2. Traffic light: a red light that faces the car stops it; anything else lets it go.
    if (within(kSignalDistance)) {
        hit = ahead;
        currentangles = engine::QuaternionToEuler(car.rotation());
        Transform* other = hit.transform();
        Hittransformangles = other ? AnglesOf(other->rotation()) : Vector3(0.f);
        GameObject* signal = hit.gameObject();
        // Yaw angles each in 0 … 360, compared unwrapped.
        if (signal && signal->CompareTag("Redsignal") &&
            std::fabs(currentangles.y - Hittransformangles.y) >= kFacingAngle) {
            Stop();
        } else if (IsRedSignal) {
            Release();
        }
        if (signal && (signal->CompareTag("Greensignal") || signal->CompareTag("Orangesignal"))) Release();
    } else if (IsRedSignal) {
        Release();
    }

    // 3. Queue: wait behind a car that a light holds, go on behind one that moves.
    if (within(kQueueDistance)) {
        hit = ahead;
        GameObject* car = hit.gameObject();
        if (car && car->CompareTag("AI")) {
            if (auto* other = car->GetComponent<MovingAICar>()) {
                if (other->IsRedSignal)
                    Stop();
                else
                    Release();
            }
        }
    }

    // 4. Road: nothing under the front stops the driving until road is under it again.
    if (engine::Physics::Raycast(origin, down, hit, kRoadDistance)) {
        if (hit.collider && hit.collider->gameObject()->layer == traffic::kRoadLayer) Ismoving = true;
    } else {
        Ismoving = false;
    }

    // The checks may stop and release the car more than once in a frame; the body and the lamps
    // take only the outcome, so physics rebuilds the body at most once.
    if (rb->isKinematic() != IsRedSignal) rb->SetKinematic(IsRedSignal);
    ShowBrakeLights(IsRedSignal || Isslowdown);
}

Vector3 MovingAICar::AnglesOf(const engine::Quaternion& rotation) {
    // What the ray meets ahead is mostly the same light or car frame after frame: a light never turns.
    if (!lastAngles_.known || rotation != lastAngles_.rotation)
        lastAngles_ = {rotation, engine::QuaternionToEuler(rotation), true};
    return lastAngles_.angles;
}

void MovingAICar::Stop() { IsRedSignal = true; }

void MovingAICar::Release() { IsRedSignal = false; }

void MovingAICar::DrivingStep(const traffic::CarFrame& car) {
    engine::Rigidbody* rb = Myrigidbody.get();
    if (IsRedSignal || !Started || !Ismoving || !Isgrounded || !rb || engine::Time::timeScale() < 1.f) return;
    if (waypoints.empty()) return;
    const auto wheels = Wheels();

    // 1. Speed: drag grows with speed below the cruise limit, and faster above it.
    const float v = glm::length(rb->velocity());
    if (v < kCruiseLimit) {
        if (!Isslowdown) rb->drag = v / 10.f;
        for (engine::WheelCollider* w : wheels)
            if (w) w->motorTorque = 5.f * Speedofvehicle;
    } else {
        rb->drag += 1.f;
    }

    // 2. Aim at the current waypoint at the car's own height.
    const int count = static_cast<int>(waypoints.size());
    if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;
    Transform* target = waypoints[static_cast<std::size_t>(currentWaypoint)].get();
    if (!target) return;
    Vector3 aim = target->position();
    aim.y = transform()->position().y;
    const Vector3 local = car.InverseTransformPoint(aim);
    const float distance = glm::length(local);
    inputSteer = distance > 1e-6f ? local.x / distance : 0.f;

    // 3. Passed: on to the next; the route's last waypoint closes the loop and is never aimed at.
    if (distance < kWaypointReach) {
        currentWaypoint += 1;
        if (currentWaypoint >= count - 1) currentWaypoint = 0;
    }

    // 4. Steer the front wheels.
    for (std::size_t i = 0; i < 2; ++i)
        if (wheels[i]) wheels[i]->steerAngle = inputSteer * steeringSharpness;
}

void MovingAICar::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->name != "AI_TRIGGER") return;
    Ismoving = false;
    if (engine::Rigidbody* rb = Myrigidbody.get()) rb->drag = kTriggerDrag;
}

void MovingAICar::OnCollisionEnter(engine::Collision& collision) {
    GameObject* other = collision.gameObject();
    if (!other || !other->CompareTag("Obstacle")) return;
    Ismoving = false;
    brokenDown_ = true;
    Setwheelstatus(false);
}

void MovingAICar::ShowBrakeLights(bool on) {
    for (const auto& lamp : Brakelights)
        if (engine::Light* light = lamp.get(); light && light->on() != on) light->SetOn(on);
}

} // namespace game
