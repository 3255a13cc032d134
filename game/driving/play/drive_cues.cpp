/*
 * Drives the checkpoint flash and the finish banner. CheckpointPassed sets flashLeft_ and lights
 * the image, then Update counts that time down, dims the image with it and switches it off at
 * zero. Finish works once and needs nothing from Update, since a tween grows the banner.
 */
#include "game/driving/play/drive_cues.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"

#include <algorithm>

namespace game {

engine::AppStatic<engine::Ref<DriveCues>> DriveCues::instance;

void DriveCues::Awake() { instance = engine::Ref<DriveCues>(this); }

void DriveCues::CheckpointPassed() {
    flashLeft_ = flashSeconds;
    if (engine::Image* flash = checkpointFlash.get()) {
        flash->color.a = flashAlpha;
        flash->gameObject()->SetActive(true);
    }
    if (engine::AudioSource* chime = checkpointSound.get()) {
        chime->Stop();
        chime->Play();
    }
}

void DriveCues::Finish() {
    if (finished_) return;
    finished_ = true;
    if (engine::GameObject* banner = finishBanner.get()) {
        banner->SetActive(true);
        // The banner starts at a fifth of its size so that the tween has something to grow from.
        banner->transform()->SetLocalScale(engine::Vector3(0.2f));
        engine::Tween::ScaleTo(
            banner, {.scale = engine::Vector3(1.f), .time = 0.5f, .easetype = engine::EaseType::easeOutBack});
    }
    if (engine::AudioSource* fanfare = finishSound.get()) fanfare->Play();
}

void DriveCues::Update() {
    if (flashLeft_ <= 0.f) return;
    flashLeft_ -= engine::Time::deltaTime();
    engine::Image* flash = checkpointFlash.get();
    if (!flash) return;
    if (flashLeft_ <= 0.f) {
        flash->gameObject()->SetActive(false);
        return;
    }
    // Alpha follows the share of time left: 0.225 s of 0.45 s gives 0.35 * 0.5 = 0.175.
    flash->color.a = flashAlpha * std::clamp(flashLeft_ / flashSeconds, 0.f, 1.f);
}

} // namespace game
