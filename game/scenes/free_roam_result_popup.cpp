/*
 * Builds the screen shown when free roam ends: a full-size dim layer with two panels over it, one
 * for reaching the target and one for running out of time. One template lays out both panels from
 * a table of texts and colours, and each panel's button calls its own method on the PreLC
 * component. That component sits on the screen object and receives both panels and both price
 * texts, so it can fill in an amount and switch on the right panel. The finished screen is handed
 * to the manager still inactive.
 */
#include "game/scenes/free_roam_result_popup.h"

#include "engine/core/game_object.h"
#include "game/art/sprite_art.h"
#include "game/driving/play/in_game_manager.h"
#include "game/results/pre_l_c.h"
#include "game/scenes/page_theme.h"
#include "game/ui/ui_builders.h"

#include <string>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// What differs between the two panels. The values are given by position, not by field name, so
// moving a field would put texts in the wrong place without a compile error wherever the types
// match.
struct PopupLook {
    const char* name;
    const char* title;
    engine::Color titleColor;
    const char* message;
    const char* priceLabel;
    const char* priceTextName;
    const char* buttonName;
    const char* buttonLabel;
    engine::Color buttonColor;
};

// One popup: a panel with its title, a line, the price row (label, coin, amount) and the button
// bound to `press`; returns the price text. The popup starts hidden.
template <class F>
engine::Text* Popup(GameObject* screen, PreLC& result, const PopupLook& look, GameObject*& popup, F press) {
    popup = theme::MakePanel(screen, look.name, Vector2(0.f), Vector2(960.f, 600.f));
    ui::MakeText(popup, "Title", look.title, Vector2(0.f, 200.f), Vector2(880.f, 110.f), theme::kTitleFontSize,
                 look.titleColor);
    ui::MakeText(popup, "Message", look.message, Vector2(0.f, 90.f), Vector2(880.f, 70.f), theme::kBodyFontSize,
                 theme::kTextDim);
    // The price row is laid out by centres and widths: the label ends at x -80 (-230 + 150), the
    // coin spans -70 to 10 and the amount starts at 30. The label is right-aligned and the amount
    // left-aligned, so both stay close to the coin at any text length.
    ui::MakeText(popup, "PriceLabel", look.priceLabel, Vector2(-230.f, -20.f), Vector2(300.f, 90.f),
                 theme::kHeadingFontSize, theme::kTextLight, engine::TextAnchor::MiddleRight);
    auto* coin = ui::MakeImage(popup, "CoinIcon", Vector2(-30.f, -20.f), Vector2(80.f), engine::Colors::white,
                               art::SpriteNames::kCoin);
    coin->raycastTarget = false;
    engine::Text* price = ui::MakeText(popup, look.priceTextName, "0", Vector2(160.f, -20.f), Vector2(260.f, 90.f), 72,
                                       theme::kGold, engine::TextAnchor::MiddleLeft);
    engine::Button* button = theme::MakePageButton(popup, look.buttonName, look.buttonLabel, Vector2(0.f, -190.f),
                                                   Vector2(440.f, 130.f), look.buttonColor);
    // The listener keeps a Ref and tests it on each press, so a press with no component behind it
    // does nothing.
    engine::Ref<PreLC> target(&result);
    button->onClick.AddListener([target, press] {
        if (PreLC* r = target.get()) press(*r);
    });
    popup->SetActive(false);
    return price;
}

} // namespace

void BuildFreeRoamResultPopup(InGameManager& manager, GameObject* hud) {
    GameObject* screen = ui::MakeFill(hud, "PreLC");
    // Inactive before its component is added: the popup's decision waits for its first showing.
    screen->SetActive(false);
    ui::MakeImage(screen, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), Color(0.f, 0.f, 0.f, 0.8f));
    auto* result = screen->AddComponent<PreLC>();
    // Shared output slot: each Popup call overwrites it, so the first panel must be stored in
    // congratsPopup before the second is built.
    GameObject* popup = nullptr;
    result->congratsPriceText =
        Popup(screen, *result,
              {"congratsPopup", "TARGET REACHED!", theme::kGold, "Your points are paid out in coins.", "TARGET",
               "congratsPriceText", "CollectBtnCicked", "COLLECT", theme::kGo},
              popup, [](PreLC& r) { r.CollectBtnCicked(); });
    result->congratsPopup = popup;
    result->loosePriceText = Popup(screen, *result,
                                   {"loosePopup", "TIME UP", theme::kStop, "The target was not reached.", "PRIZE",
                                    "loosePriceText", "OkayBtnClicked", "OKAY", theme::kPrimary},
                                   popup, [](PreLC& r) { r.OkayBtnClicked(); });
    result->loosePopup = popup;
    manager.prelevelComplete = screen;
}

} // namespace game::play
