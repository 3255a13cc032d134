/*
 * Assembles the pages' shared widgets from the basic ui builders, adding palette, sprites and
 * press animation. A page begins with MakePage, which registers the art sprites and lays the
 * backdrop first, so that whatever is added later draws over it. Decorative images have
 * raycastTarget switched off so that they take no presses from what lies behind them. Each builder
 * returns the part its caller goes on with: an object to fill, a text to rewrite or a button to
 * attach listeners to.
 */
#include "game/scenes/page_theme.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/art/sprite_art.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/gradient.h"
#include "game/ui_anim/ui_button_click_animation.h"

#include <algorithm>

namespace game::theme {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

engine::Color32 ToColor32(Color c) {
    // Adding 0.5 before the cast rounds to the nearest step: 0.07 gives 18.35 and is stored as 18,
    // where plain truncation would give 17. The clamp keeps channels outside 0 to 1 within a
    // byte's range.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

} // namespace

GameObject* MakePage(const std::string& canvasName, int sortingOrder) {
    art::RegisterArtSprites();
    auto* canvas = ui::MakeCanvas(canvasName, sortingOrder);
    auto* backdrop = ui::MakeImage(canvas, "Backdrop", Vector2(0.f), Vector2(1920.f, 1080.f), engine::Colors::white);
    backdrop->raycastTarget = false;
    auto* gradient = backdrop->gameObject()->AddComponent<Gradient>();
    gradient->StartColor = ToColor32(kBackdropTop);
    gradient->EndColor = ToColor32(kBackdropBottom);
    return canvas;
}

engine::Text* MakeTitle(GameObject* canvas, const std::string& title) {
    // A band 140 high centred at 470 covers y 400 to 540, flush with the canvas's top edge.
    auto* band =
        ui::MakeImage(canvas, "TitleBand", Vector2(0.f, 470.f), Vector2(1920.f, 140.f), Color(0.f, 0.f, 0.f, 0.35f));
    band->raycastTarget = false;
    return ui::MakeText(canvas, "TitleText", title, Vector2(0.f, 470.f), Vector2(1200.f, 120.f), kTitleFontSize, kGold);
}

GameObject* MakePanel(GameObject* parent, const std::string& name, Vector2 position, Vector2 size) {
    auto* edge = ui::MakeImage(parent, name, position, size, kPanelEdge, art::SpriteNames::kPanel);
    // Ten units less on each axis leaves an edge 5 wide all round: a 1000 by 420 panel gets a 990
    // by 410 inner. Being the first child, it lies under whatever callers add to the returned
    // object.
    auto* inner = ui::MakeImage(edge->gameObject(), "Inner", Vector2(0.f), size - Vector2(10.f), kPanel,
                                art::SpriteNames::kPanel);
    inner->raycastTarget = false;
    return edge->gameObject();
}

engine::Text* MakeCoinCounter(GameObject* canvas, int coins, const std::string& textName) {
    auto* plate = ui::MakeImage(canvas, "CoinCounter", Vector2(720.f, 470.f), Vector2(380.f, 100.f),
                                Color(0.f, 0.f, 0.f, 0.45f), art::SpriteNames::kPanel);
    plate->raycastTarget = false;
    auto* icon = ui::MakeImage(plate->gameObject(), "CoinIcon", Vector2(-130.f, 0.f), Vector2(80.f, 80.f),
                               engine::Colors::white, art::SpriteNames::kCoin);
    icon->raycastTarget = false;
    // The text box starts at 40 - 130 = -90, just where the coin ends, and left alignment makes a
    // longer number grow away from the coin.
    return ui::MakeText(plate->gameObject(), textName, std::to_string(coins), Vector2(40.f, 0.f), Vector2(260.f, 90.f),
                        kBodyFontSize + 6, kGold, engine::TextAnchor::MiddleLeft);
}

engine::Button* MakePageButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 position,
                               Vector2 size, Color color, const std::string& iconSprite) {
    auto* button = ui::MakeButton(parent, name, label, position, size, color);
    auto* text = button->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
    text->fontSize = std::min(kButtonFontSize, static_cast<int>(size.y * 0.45f));
    text->color = kTextLight;
    if (!iconSprite.empty()) {
        const float iconSize = size.y * 0.6f;
        // Icon and label split the plate with a margin of 20 at both ends. For 560 by 170 the icon
        // is 102 wide at x -209, ending at -158, and the label, 418 wide at x 51, begins right
        // there.
        auto* icon = ui::MakeImage(button->gameObject(), "Icon", Vector2(-size.x * 0.5f + iconSize * 0.5f + 20.f, 0.f),
                                   Vector2(iconSize), engine::Colors::white, iconSprite);
        icon->raycastTarget = false;
        auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
        rect->anchoredPosition.x = iconSize * 0.5f;
        rect->sizeDelta.x = size.x - iconSize - 40.f;
    }
    button->gameObject()->AddComponent<UIButtonClickAnimation>();
    return button;
}

engine::Button* MakeBackButton(GameObject* canvas, const std::string& name) {
    // Built from ui::MakeButton because MakePageButton would shift the icon left to make room for
    // a label, and here the arrow stands alone in the centre.
    auto* button = ui::MakeButton(canvas, name, "", Vector2(-850.f, 470.f), Vector2(110.f, 110.f), kSecondary);
    button->gameObject()->GetComponent<engine::Image>()->sprite.name = art::SpriteNames::kButtonRound;
    auto* icon = ui::MakeImage(button->gameObject(), "Icon", Vector2(0.f), Vector2(70.f, 70.f), engine::Colors::white,
                               art::SpriteNames::kIconBack);
    icon->raycastTarget = false;
    button->gameObject()->AddComponent<UIButtonClickAnimation>();
    return button;
}

} // namespace game::theme
