/*
 * Assembles the sound button from a plate, two icons laid over each other and a label, then hands
 * these parts to a SoundBtn component. A click on the plate goes through the button's listener to
 * that component.
 */
#include "game/scenes/sound_toggle.h"

#include "engine/core/game_object.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/menus/sound_btn.h"
#include "game/scenes/page_theme.h"
#include "game/ui/clicking_button.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/ui_button_click_animation.h"

#include <string>

namespace game {

using engine::Vector2;
namespace names = art::SpriteNames;

// The file is read on the first call only. The static string keeps the returned pointer valid for
// the rest of the run.
const char* SoundKeyName() {
    static const std::string key = DesignValue<std::string>("menus.json", "sound/SoundString", "sound");
    return key.c_str();
}

SoundBtn* MakeSoundToggle(engine::GameObject* parent, Vector2 position, Vector2 size, bool round) {
    art::RegisterArtSprites();
    const char* plate = round ? names::kButtonRound : names::kButton;
    auto* image = ui::MakeImage(parent, "SoundBtn", position, size, theme::kSecondary, plate);
    engine::GameObject* go = image->gameObject();
    auto* button = ui::AddClickingButton(go);

    const float iconSize = round ? size.y * 0.62f : size.y * 0.6f;
    // For a wide 400 x 100 toggle the icon is 60 across and centred at -146, 24 in from the left
    // edge. The label then runs from -100 to 180, leaving 16 after the icon and 20 at the right.
    const Vector2 iconAt = round ? Vector2(0.f) : Vector2(-size.x * 0.5f + iconSize * 0.5f + 24.f, 0.f);
    auto* on = ui::MakeImage(go, "ImgSound_On", iconAt, Vector2(iconSize), engine::Colors::white, names::kIconSound);
    auto* off = ui::MakeImage(go, "ImgSound_Off", iconAt, Vector2(iconSize), engine::Colors::white, names::kIconMute);
    // The icons cover part of the plate and must not catch the pointer in its place.
    on->raycastTarget = off->raycastTarget = false;
    auto* label =
        round ? ui::MakeText(go, "Text_Sound", "Sound On", Vector2(0.f, -size.y * 0.5f - 26.f),
                             Vector2(size.x + 120.f, 44.f), theme::kBodyFontSize - 12, theme::kTextLight)
              : ui::MakeText(go, "Text_Sound", "Sound On", Vector2(iconSize * 0.5f + 10.f, 0.f),
                             Vector2(size.x - iconSize - 60.f, size.y), theme::kButtonFontSize, theme::kTextLight);

    auto* toggle = go->AddComponent<SoundBtn>();
    toggle->Btn_Sound = image;
    // Both states name the same plate, so the icon and label have to tell them apart.
    toggle->BtnTex_On.name = plate;
    toggle->BtnTex_Off.name = plate;
    toggle->Text_Sound = label;
    toggle->ImgSound_On = on;
    toggle->ImgSound_Off = off;
    toggle->SoundString = SoundKeyName();
    // The listener holds a Ref and checks it, so a click after the toggle is gone does nothing.
    button->onClick.AddListener([toggle = engine::Ref<SoundBtn>(toggle)] {
        if (SoundBtn* t = toggle.get()) t->SoundBtnAct();
    });
    go->AddComponent<UIButtonClickAnimation>();
    return toggle;
}

} // namespace game
