/*
 * Keeps a sound toggle's looks and the global volume in step with one stored setting. Awake and
 * OnEnable read the setting and a press flips and stores it; all three finish in CheckSound, which
 * applies it.
 */
#include "game/menus/sound_btn.h"

#include "engine/audio/audio_source.h"
#include "engine/store/prefs.h"

namespace game {

using engine::Prefs;

engine::AppStatic<engine::Ref<SoundBtn>> SoundBtn::myScript;

namespace {
constexpr const char* kOn = "On";
constexpr const char* kOff = "Off";
} // namespace

void SoundBtn::Awake() {
    myScript = engine::Ref<SoundBtn>(this);
    if (!Prefs::HasKey(SoundString)) Prefs::SetString(SoundString, kOn);
    Is_Sound = Prefs::GetString(SoundString, kOn);
    CheckSound();
}

void SoundBtn::OnEnable() {
    Is_Sound = Prefs::GetString(SoundString, kOn);
    CheckSound();
}

void SoundBtn::SoundBtnAct() {
    // Anything stored other than "On" counts as on, and this press turns it into "On".
    Is_Sound = Is_Sound == kOn ? kOff : kOn;
    // Stored before it is applied, so another toggle that comes into view reads the new value.
    Prefs::SetString(SoundString, Is_Sound);
    CheckSound();
}

void SoundBtn::CheckSound() {
    // Only an exact "Off" mutes; an empty or unknown value plays at full volume.
    const bool off = Is_Sound == kOff;
    if (engine::Image* button = Btn_Sound.get()) button->sprite = off ? BtnTex_Off : BtnTex_On;
    if (engine::Text* label = Text_Sound.get()) {
        label->text = off ? "Sound Off" : "Sound On";
        label->color.a = off ? 0.7f : 1.f;
        engine::Image* onIcon = ImgSound_On.get();
        engine::Image* offIcon = ImgSound_Off.get();
        if (onIcon || offIcon) {
            if (onIcon) onIcon->SetEnabled(!off);
            if (offIcon) offIcon->SetEnabled(off);
        }
    }
    // Outside the checks above, so the volume is set even for a toggle with no image or label.
    engine::AudioListener::SetVolume(off ? 0.f : 1.f);
}

} // namespace game
