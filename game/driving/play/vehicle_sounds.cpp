/*
 * Builds looping audio sources for the engine and the tyre squeal, then shapes the squeal by how
 * far the tyres slide. Awake looks up the VehicleController first, because the engine source is
 * handed to it and Slide reads its wheels, handbrake and speed. Each Update eases squeal_ towards
 * the current slide, and that one value sets the volume, the pitch and when the loop starts or
 * stops.
 */
#include "game/driving/play/vehicle_sounds.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
engine::AudioSource* LoopOn(engine::GameObject* parent, const char* name, engine::AudioClipPtr clip, float volume,
                            bool playOnAwake) {
    engine::GameObject* holder = engine::GameObject::Create(name, parent);
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->loop = true;
    source->volume = volume;
    source->playOnAwake = playOnAwake;
    return source;
}
} // namespace

void VehicleSounds::Awake() {
    controller_ = gameObject()->GetComponent<engine::VehicleController>();
    if (engineClip) {
        engine::AudioSource* hum = LoopOn(gameObject(), "EngineSound", engineClip, engineVolume, true);
        if (controller_) controller_->engineSound = hum;
    }
    if (squealClip) squealSource_ = LoopOn(gameObject(), "TyreSqueal", squealClip, 0.f, false);
}

float VehicleSounds::Slide() const {
    const engine::VehicleController* controller = controller_.get();
    if (!controller) return 0.f;
    float slide = 0.f;
    for (const engine::VehicleWheel& wheel : controller->wheels) {
        const engine::WheelCollider* w = wheel.collider.get();
        engine::WheelHit hit;
        if (!w || !w->GetGroundHit(hit)) continue;
        // Past slipForSqueal the tyre is giving up its grip: the rest of the range is the slide.
        const float over = (std::abs(hit.sidewaysSlip) - slipForSqueal) / std::max(1.f - slipForSqueal, 1e-3f);
        // The wheel that slides most decides. With slipForSqueal at 0.55, a slip of 0.775 gives
        // 0.225 / 0.45 = 0.5.
        slide = std::max(slide, std::clamp(over, 0.f, 1.f));
    }
    // Locked rear wheels at speed slide whether or not the car turns.
    const float speed = std::abs(controller->speed());
    // With handbrakeSpeed 4 and a handbrake input of 1, speed 6 gives 6 / 12 = 0.5, and 12 or more
    // gives 1.
    if (controller->handbrakeInput > 0.f && speed > handbrakeSpeed)
        slide = std::max(slide, std::clamp(controller->handbrakeInput * speed / (handbrakeSpeed * 3.f), 0.f, 1.f));
    return slide;
}

void VehicleSounds::Update() {
    engine::AudioSource* source = squealSource_.get();
    if (!source) return;
    const float target = Slide() * squealVolume;
    // The clamp keeps a long frame from overshooting the target; at squealAttack 12, a frame of
    // 1/60 s closes 0.2 of the gap.
    const float blend = std::clamp(engine::Time::deltaTime() * squealAttack, 0.f, 1.f);
    squeal_ += (target - squeal_) * blend;
    source->volume = squeal_;
    source->pitch = 0.9f + 0.25f * (squealVolume > 0.f ? squeal_ / squealVolume : 0.f);
    // Stopping also needs a low target, so a squeal that is just swelling is not cut off.
    if (squeal_ >= minSqueal && !source->isPlaying())
        source->Play();
    else if (squeal_ < minSqueal && target < minSqueal && source->isPlaying())
        source->Stop();
}

} // namespace game
