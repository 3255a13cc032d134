#pragma once
// CrashSound: the bang the player hears when their vehicle hits something hard — a wall, a parked
// car, the ground after a jump gone wrong. A hit is a solid contact of the vehicle's body after
// which its velocity changes by at least `minHitSpeed` within a frame; the wheels' own ground
// contact is no body contact, and a soft landing or a small bump changes the velocity far less.
// One bang per hit, as loud as the hit is hard, then a short cool-down so that a car grinding
// along a wall does not rattle. Sits on the vehicle next to its Rigidbody.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

namespace engine {
class Rigidbody;
struct Collision;
} // namespace engine

namespace game {

class CrashSound : public engine::Component {
public:
    // Design-time, set by the vehicle's builder from assets/crash_sound.json.
    engine::AudioClipPtr clip;
    float minHitSpeed = 4.f;    // speed change in a frame (units/s) from which a contact is a hit
    float fullHitSpeed = 14.f;  // speed change heard at the loudest
    float quietest = 0.3f;      // volume of a hit at minHitSpeed
    float loudest = 0.9f;       // volume from fullHitSpeed up
    float coolDown = 0.4f;      // seconds after a bang in which no other one starts
    float contactWindow = 0.1f; // seconds after a contact begins in which its speed change counts

    // The source the bangs play on (a child object), once awake.
    engine::AudioSource* source() const { return source_.get(); }
    // Bangs played since the vehicle woke, and the speed change of the last one (for tests and tuning).
    int hits() const { return hits_; }
    float lastHitSpeed() const { return lastHitSpeed_; }

    // Makes the source on a child object and finds the vehicle's body.
    void Awake() override;
    // Starts measuring afresh: a vehicle switched on (or placed) has no hit behind it.
    void OnEnable() override;
    // Opens the window in which the contact's speed change is measured.
    void OnCollisionEnter(engine::Collision& collision) override;
    // Measures the frame's speed change and bangs on a hit (no allocation).
    void Update() override;

private:
    void Bang(float hitSpeed);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::AudioSource> source_;
    engine::Vector3 lastVelocity_{0.f};
    float windowLeft_ = 0.f;   // seconds in which a speed change still counts as the contact's
    float coolDownLeft_ = 0.f; // seconds until the next bang may start
    int hits_ = 0;
    float lastHitSpeed_ = 0.f;
};

} // namespace game
