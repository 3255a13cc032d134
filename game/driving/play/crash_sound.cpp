#include "game/driving/play/crash_sound.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace game {

void CrashSound::Awake() {
    body_ = gameObject()->GetComponent<engine::Rigidbody>();
    engine::GameObject* holder = engine::GameObject::Create("CrashSound", gameObject());
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = false;
    source_ = source;
}

void CrashSound::OnEnable() {
    const engine::Rigidbody* body = body_.get();
    lastVelocity_ = body ? body->velocity() : engine::Vector3(0.f);
    windowLeft_ = 0.f;
    coolDownLeft_ = 0.f;
}

void CrashSound::OnCollisionEnter(engine::Collision& /*collision*/) {
    // Contacts are reported after the frame's physics and before its Update, so the speed change
    // that Update measures next already holds this contact's push.
    windowLeft_ = contactWindow;
}

void CrashSound::Update() {
    const engine::Rigidbody* body = body_.get();
    if (!body) return;
    const engine::Vector3 velocity = body->velocity();
    const float hitSpeed = glm::length(velocity - lastVelocity_);
    lastVelocity_ = velocity;
    const float dt = engine::Time::deltaTime();
    coolDownLeft_ = std::max(coolDownLeft_ - dt, 0.f);
    if (windowLeft_ <= 0.f) return;
    // Counted down after the check, so a window shorter than a frame still covers its own frame.
    if (hitSpeed >= minHitSpeed && coolDownLeft_ <= 0.f) {
        Bang(hitSpeed);
        windowLeft_ = 0.f;
        return;
    }
    windowLeft_ -= dt;
}

void CrashSound::Bang(float hitSpeed) {
    ++hits_;
    lastHitSpeed_ = hitSpeed;
    coolDownLeft_ = coolDown;
    engine::AudioSource* source = source_.get();
    if (!source || !source->clip) return;
    const float span = std::max(fullHitSpeed - minHitSpeed, 1e-3f);
    const float strength = std::clamp((hitSpeed - minHitSpeed) / span, 0.f, 1.f);
    source->volume = quietest + (loudest - quietest) * strength;
    // A new hit starts the bang again from its beginning, over the tail of the last one.
    source->Stop();
    source->Play();
}

} // namespace game
