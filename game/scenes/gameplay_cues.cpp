/*
 * Builds the canvas for the checkpoint and finish cues and hands its parts to a DriveCues
 * component on that canvas. The flash and banner are created hidden; the component gets references
 * to them and to two audio sources, so this code only wires the parts.
 */
#include "game/scenes/gameplay_cues.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "game/art/sound_art.h"
#include "game/driving/play/drive_cues.h"
#include "game/scenes/page_theme.h"
#include "game/ui/ui_builders.h"

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

void BuildDriveCues() {
    GameObject* canvas = ui::MakeCanvas("DriveCuesCanvas", 5);
    auto* cues = canvas->AddComponent<DriveCues>();

    engine::Image* flash =
        ui::MakeImage(canvas, "CheckpointFlash", Vector2(0.f), Vector2(1920.f, 1080.f), Color(0.3f, 1.f, 0.45f, 0.f));
    flash->raycastTarget = false; // the driving panel below keeps every press
    // Hidden in two ways, by an alpha of 0 and by being inactive, so showing the flash takes both
    // switching it on and raising its alpha.
    flash->gameObject()->SetActive(false);
    cues->checkpointFlash = engine::Ref<engine::Image>(flash);

    engine::Image* band =
        ui::MakeImage(canvas, "FinishBanner", Vector2(0.f, 180.f), Vector2(1100.f, 220.f), Color(0.f, 0.f, 0.f, 0.55f));
    band->raycastTarget = false;
    ui::MakeText(band->gameObject(), "FinishText", "FINISH", Vector2(0.f), Vector2(1100.f, 220.f), 150, theme::kGold);
    band->gameObject()->SetActive(false);
    cues->finishBanner = engine::Ref<GameObject>(band->gameObject());

    // Neither audio source is placed under the flash or the banner, so hiding those images does
    // not switch a sound's object off.
    auto* chime = canvas->AddComponent<engine::AudioSource>();
    chime->clip = art::CheckpointSound();
    chime->volume = 0.7f;
    cues->checkpointSound = engine::Ref<engine::AudioSource>(chime);
    GameObject* fanfareObject = GameObject::Create("FinishSound", canvas);
    auto* fanfare = fanfareObject->AddComponent<engine::AudioSource>();
    fanfare->clip = art::FinishSound();
    fanfare->volume = 0.8f;
    cues->finishSound = engine::Ref<engine::AudioSource>(fanfare);
}

} // namespace game::play
