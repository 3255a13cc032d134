#pragma once
// SoundManager: the one object through which pages play the menu music, the click and the
// in-game music. The first one lives for the whole run; copies in later scenes remove themselves.
#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class SoundManager : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<SoundManager>> instance;
    static engine::AppStatic<bool> Is_Created;

    // Design-time: sources on the manager's own object or its children, so they survive with it.
    engine::Ref<engine::AudioSource> Sound_Menu;
    engine::Ref<engine::AudioSource> Sound_Button;
    engine::Ref<engine::AudioSource> Sound_InGameBG;

    // Starts the source unless it is already playing (never restarted, never doubled).
    void PlaySound(engine::AudioSource* source);
    void StopAll();
    void PlayButtonSound() { PlaySound(Sound_Button.get()); }

    void Awake() override;

    // The click through the run's sound manager, when there is one.
    static void Click();
};

} // namespace game
