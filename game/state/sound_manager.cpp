#include "game/state/sound_manager.h"

#include "engine/core/game_object.h"

namespace game {

engine::AppStatic<engine::Ref<SoundManager>> SoundManager::instance;
engine::AppStatic<bool> SoundManager::Is_Created(false);

void SoundManager::Awake() {
    if (Is_Created.get()) {
        // A later scene's copy: go quiet at once (its sources must not start), then go away.
        gameObject()->SetActive(false);
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    instance = engine::Ref<SoundManager>(this);
    Is_Created = true;
}

void SoundManager::PlaySound(engine::AudioSource* source) {
    if (source && !source->isPlaying()) source->Play();
}

void SoundManager::StopAll() {
    for (auto* source : {Sound_Menu.get(), Sound_Button.get(), Sound_InGameBG.get()})
        if (source) source->Stop();
}

void SoundManager::Click() {
    if (SoundManager* manager = instance->get()) manager->PlayButtonSound();
}

} // namespace game
