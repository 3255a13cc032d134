#pragma once
// SoundBtn: the sound on/off toggle that any page may carry. The choice is stored as "On" or
// "Off" under one key shared by every toggle, and muting goes through the global volume only,
// so the sources keep playing silently and the music goes on from where it was.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class SoundBtn : public engine::Component {
public:
    // The toggle that woke last.
    static engine::AppStatic<engine::Ref<SoundBtn>> myScript;

    // Design-time.
    engine::Ref<engine::Image> Btn_Sound;    // the toggle button's image
    engine::SpriteRef BtnTex_On;             // its picture while sound is on
    engine::SpriteRef BtnTex_Off;            // its picture while sound is off
    engine::Ref<engine::Text> Text_Sound;    // optional label
    engine::Ref<engine::Image> ImgSound_On;  // optional icon shown while on
    engine::Ref<engine::Image> ImgSound_Off; // optional icon shown while off
    std::string SoundString;                 // the stored key; the same for every toggle

    std::string Is_Sound; // the current setting, "On" or "Off"

    // Becomes myScript, stores "On" when the key is missing, reads the setting and applies it.
    void Awake() override;
    // Shows the stored setting again when the toggle comes back into view: another toggle (the
    // settings page's, beside the menu's) may have changed it meanwhile.
    void OnEnable() override;
    // Bound to the toggle button: flips the setting, stores it and applies it.
    void SoundBtnAct();
    // Applies the current setting to the toggle's looks and to the global volume.
    void CheckSound();
};

} // namespace game
