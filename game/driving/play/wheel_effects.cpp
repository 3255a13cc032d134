#include "game/driving/play/wheel_effects.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/layout/water_surface.h"
#include "game/driving/play/drive_effects.h"
#include "game/driving/play/ground_surface.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Puffs start a little above the contact, so they are not half under the road.
constexpr float kLift = 0.08f;
} // namespace

void WheelEffects::Awake() {
    body_ = gameObject()->GetComponent<engine::Rigidbody>();
    controller_ = gameObject()->GetComponent<engine::VehicleController>();
    wheels_.clear();
    if (const engine::VehicleController* controller = controller_.get(); controller && !controller->wheels.empty()) {
        for (const engine::VehicleWheel& w : controller->wheels)
            wheels_.push_back({w.collider, w.handbrake});
    } else {
        for (engine::WheelCollider* w : gameObject()->GetComponentsInChildren<engine::WheelCollider>(true))
            wheels_.push_back({engine::Ref<engine::WheelCollider>(w), false});
    }
}

void WheelEffects::Start() { DriveEffects::Ensure(); }

bool WheelEffects::IsAi() const {
    const engine::VehicleController* controller = controller_.get();
    return !controller || controller->aiDriven;
}

float WheelEffects::Slide(const WheelEffectsTuning& t, const Wheel& w, const engine::WheelHit& hit, float speed) const {
    // Past the grip share the tyre gives up sideways: the rest of the range is the slide. Grip used
    // along the tyre is no cue: cars pulling away or braking hard use all of it without sliding.
    float slide = std::clamp((std::abs(hit.sidewaysSlip) - t.slideGrip) / std::max(1.f - t.slideGrip, 1e-3f), 0.f, 1.f);
    // A wheel locked by the handbrake at speed slides whether or not the car turns.
    const engine::VehicleController* controller = controller_.get();
    if (w.handbrake && controller && controller->handbrakeInput > 0.f && speed > t.handbrakeSpeed)
        slide = std::max(slide, std::clamp(controller->handbrakeInput * speed / (t.handbrakeSpeed * 3.f), 0.f, 1.f));
    return std::min(slide, 1.f);
}

void WheelEffects::Update() {
    DriveEffects* effects = DriveEffects::instance->get();
    const float dt = engine::Time::deltaTime();
    if (!effects || dt <= 0.f) return;
    const WheelEffectsTuning& t = effects->tuning;
    const bool ai = IsAi();
    splashWait_ = std::max(splashWait_ - dt, 0.f);
    const engine::Rigidbody* body = body_.get();
    const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0.f);
    const float speed = std::abs(glm::dot(velocity, transform()->forward()));

    bool grounded = false, working = false;
    for (Wheel& w : wheels_) {
        const engine::WheelCollider* collider = w.collider.get();
        engine::WheelHit hit;
        // A switched-off wheel (a parked traffic car's) neither touches the ground nor counts as in the air.
        working |= collider && collider->isActiveAndEnabled();
        if (!collider || !collider->GetGroundHit(hit)) {
            w.owed = 0.f;
            continue;
        }
        grounded = true;
        const float slide = Slide(t, w, hit, speed);
        if (slide <= 0.f) {
            w.owed = 0.f;
            continue;
        }
        w.owed += t.ratePerWheel * slide * dt;
        const int n = static_cast<int>(w.owed);
        if (n == 0) continue;
        w.owed -= static_cast<float>(n);
        const engine::Vector3 at = hit.point + hit.normal * kLift;
        w.puffs += effects->Smoke(at, GroundSurface::At(hit.point, hit.collider), n, ai);
    }

    if (!working) {
        airSeconds_ = 0.f;
        return;
    }
    if (!grounded) {
        airSeconds_ += dt;
        fallSpeed_ = std::max(-velocity.y, 0.f);
        return;
    }
    if (airSeconds_ >= t.minAirSeconds && fallSpeed_ >= t.minFallSpeed) Land(*effects, fallSpeed_, ai, velocity);
    airSeconds_ = 0.f;
    fallSpeed_ = 0.f;
}

void WheelEffects::Land(DriveEffects& effects, float fallSpeed, bool ai, const engine::Vector3& velocity) {
    const WheelEffectsTuning& t = effects.tuning;
    // The dust is kicked on along with the car for a moment, not left standing for the camera to drive through.
    const engine::Vector3 carried = engine::Vector3(velocity.x, 0.f, velocity.z) * t.dustCarried;
    ++landings_;
    const int perWheel = static_cast<int>(t.perWheel + t.perFallSpeed * (fallSpeed - t.minFallSpeed));
    for (const Wheel& w : wheels_) {
        engine::WheelHit hit;
        if (const engine::WheelCollider* collider = w.collider.get(); collider && collider->GetGroundHit(hit))
            effects.Dust(hit.point + hit.normal * kLift, GroundSurface::At(hit.point, hit.collider), perWheel, ai,
                         carried);
    }
}

void WheelEffects::OnTriggerEnter(engine::Collider& other) {
    if (!other.isTrigger || splashWait_ > 0.f) return;
    const WaterSurface* water = other.gameObject()->GetComponentInChildren<WaterSurface>();
    DriveEffects* effects = DriveEffects::instance->get();
    if (!water || !effects) return;
    const engine::Vector3 at = transform()->position();
    const engine::Rigidbody* body = body_.get();
    effects->Splash(engine::Vector3(at.x, water->transform()->position().y, at.z),
                    body ? glm::length(body->velocity()) : 0.f);
    splashWait_ = effects->tuning.splashCooldown;
    ++splashes_;
}

} // namespace game
