/*
 * Puts together the canvas parts shared by the garage pages. MakeShowroomPage comes first, since
 * it registers the sprites and makes the canvas the other builders are given. They return the
 * control or text that a page fills in or listens to later, and names, prices and hints start with
 * placeholder content. Positions are measured from the middle of the screen, so the parts are
 * spaced against each other by fixed numbers.
 */
#include "game/scenes/garage_page_ui.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/sprite_art.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/ui_builders.h"
#include "game/ui_anim/ui_button_click_animation.h"

#include <algorithm>
#include <cctype>

namespace game::garage {

// Works byte by byte on its own copy. Taking each character as unsigned char matters, because
// toupper is undefined for negative values, which bytes above 127 can be. In the default locale
// such bytes stay as they are, so accented UTF-8 letters are not capitalised.
std::string DisplayName(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Decoration takes no raycasts, so an icon or plate lying over a button does not swallow its
// presses.
engine::Image* Decor(GameObject* parent, const std::string& name, Vector2 position, Vector2 size, Color color,
                     const std::string& sprite = {}) {
    auto* image = ui::MakeImage(parent, name, position, size, color, sprite);
    image->raycastTarget = false;
    return image;
}

} // namespace

GameObject* MakeShowroomPage(const std::string& canvasName, const std::string& title) {
    art::RegisterArtSprites();
    GameObject* canvas = ui::MakeCanvas(canvasName);
    Decor(canvas, "BottomBand", Vector2(0.f, -450.f), Vector2(1920.f, 180.f), Color(0.f, 0.f, 0.f, 0.4f));
    theme::MakeTitle(canvas, title);
    return canvas;
}

engine::Button* MakeArrowButton(GameObject* canvas, const std::string& name, bool right) {
    const Vector2 position(right ? 800.f : -800.f, 40.f);
    auto* button = ui::MakeButton(canvas, name, "", position, Vector2(170.f, 170.f), theme::kSecondary);
    // MakeButton has already given the button its image; only the sprite name is exchanged for the
    // round one.
    button->gameObject()->GetComponent<engine::Image>()->sprite.name = art::SpriteNames::kButtonRound;
    Decor(button->gameObject(), "Icon", Vector2(right ? 6.f : -6.f, 0.f), Vector2(100.f, 100.f), engine::Colors::white,
          right ? art::SpriteNames::kArrowRight : art::SpriteNames::kArrowLeft);
    button->gameObject()->AddComponent<UIButtonClickAnimation>();
    return button;
}

// The given name goes to the text, while the plate is "NamePlate" on every page. Hiding the plate
// hides the text with it.
engine::Text* MakeNamePlate(GameObject* canvas, const std::string& name) {
    auto* plate = Decor(canvas, "NamePlate", Vector2(0.f, 320.f), Vector2(760.f, 110.f), Color(0.f, 0.f, 0.f, 0.35f),
                        art::SpriteNames::kPanel);
    auto* text = ui::MakeText(plate->gameObject(), name, "", Vector2(0.f), Vector2(740.f, 100.f),
                              theme::kHeadingFontSize + 8, theme::kTextLight);
    text->fontStyle = engine::FontStyle::Bold;
    return text;
}

// The pieces share a button that reaches 270 to each side of its centre. The label spans -170 to
// 20 and the price plate 30 to 260; on the plate the coin spans 38 to 98 and the price text 97 to
// 247. Widening one means moving its neighbours.
UnlockButton MakeUnlockButton(GameObject* parent, const std::string& name, const std::string& costTextName,
                              Vector2 position) {
    const Vector2 size(540.f, 140.f);
    UnlockButton made;
    made.button =
        theme::MakePageButton(parent, name, "UNLOCK", position, size, theme::kPrimary, art::SpriteNames::kIconLock);
    GameObject* button = made.button->gameObject();
    // The label moves left to leave room for the price.
    GameObject* labelObject = button->transform()->Find("Text")->gameObject();
    auto* label = labelObject->GetComponent<engine::RectTransform>();
    label->anchoredPosition.x = -75.f;
    label->sizeDelta.x = 190.f;
    labelObject->GetComponent<engine::Text>()->fontSize = theme::kBodyFontSize;
    Decor(button, "PricePlate", Vector2(145.f, 0.f), Vector2(230.f, 100.f), Color(0.f, 0.f, 0.f, 0.28f),
          art::SpriteNames::kPanel);
    Decor(button, "CoinIcon", Vector2(68.f, 0.f), Vector2(60.f, 60.f), engine::Colors::white, art::SpriteNames::kCoin);
    made.cost = ui::MakeText(button, costTextName, "0", Vector2(172.f, 0.f), Vector2(150.f, 80.f), theme::kBodyFontSize,
                             theme::kGold, engine::TextAnchor::MiddleCenter);
    made.cost->fontStyle = engine::FontStyle::Bold;
    return made;
}

// At y 232 and 64 high the badge ends at 264, just under the name plate, whose lower edge is at
// 265.
GameObject* MakeLockedBadge(GameObject* canvas) {
    auto* badge = Decor(canvas, "lockedBadge", Vector2(0.f, 232.f), Vector2(260.f, 64.f), theme::kStop,
                        art::SpriteNames::kButton);
    Decor(badge->gameObject(), "Icon", Vector2(-85.f, 0.f), Vector2(44.f, 44.f), engine::Colors::white,
          art::SpriteNames::kIconLock);
    auto* text = ui::MakeText(badge->gameObject(), "Text", "LOCKED", Vector2(22.f, 0.f), Vector2(180.f, 56.f),
                              theme::kBodyFontSize - 8, theme::kTextLight);
    text->fontStyle = engine::FontStyle::Bold;
    // Icon and text are children of the badge, so activating the returned object shows all of it.
    badge->gameObject()->SetActive(false);
    return badge->gameObject();
}

// Spans -350 to -290, which leaves 10 units above the bottom band's upper edge at -360.
engine::Text* MakeUnlockHint(GameObject* canvas) {
    auto* text = ui::MakeText(canvas, "unlockHintText", "", Vector2(0.f, -320.f), Vector2(1400.f, 60.f),
                              theme::kBodyFontSize - 6, theme::kTextLight);
    return text;
}

} // namespace game::garage
