/*
 * Builds the page where the player picks a mode: title, coin counter, back button and four cards.
 * The cards are rows of a table that a loop turns into buttons, so they share one layout and one
 * wiring. Presses on the cards and on the back button go through the same listener, which passes
 * the button's name to ModeSelectManager. The manager therefore has to exist before the first
 * button is wired.
 */
#include "game/scenes/mode_selection_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/art/menu_icon_art.h"
#include "game/art/sprite_art.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/shared_objects.h"
#include "game/state/game_enums_manager.h"
#include "game/ui/clicking_button.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/tween_ui_members.h"
#include "game/ui_anim/ui_button_click_animation.h"

#include <string>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace names = art::SpriteNames;
namespace icons = art::MenuIconNames;

namespace {

struct ModeCard {
    // Names the card's object and is also the string the manager receives on a press, so it has to
    // be one that OnButtonClickEvent knows.
    const char* name;
    const char* title;
    const char* line1;
    const char* line2;
    const char* icon;
    Color color;
};

// A tall card: the mode's icon on a round badge, its name and two short lines about it.
engine::Button* MakeModeCard(GameObject* parent, const ModeCard& card, float x) {
    // Centred at y -50, a card 600 high runs from 250 down to -350, clear of the title band, whose
    // lower edge is at 400.
    const Vector2 size(400.f, 600.f);
    auto* image = ui::MakeImage(parent, card.name, Vector2(x, -50.f), size, card.color, names::kButton);
    auto* button = ui::AddClickingButton(image->gameObject());
    GameObject* go = image->gameObject();
    // Black at a quarter opacity darkens whatever colour the card has, so the same badge works on
    // all four. Badge and icon both leave presses to the card's button behind them.
    auto* badge = ui::MakeImage(go, "Badge", Vector2(0.f, 150.f), Vector2(200.f, 200.f), Color(0.f, 0.f, 0.f, 0.25f),
                                names::kButtonRound);
    badge->raycastTarget = false;
    ui::MakeImage(badge->gameObject(), "Icon", Vector2(0.f), Vector2(130.f, 130.f), engine::Colors::white, card.icon)
        ->raycastTarget = false;
    ui::MakeText(go, "Title", card.title, Vector2(0.f, -20.f), Vector2(380.f, 80.f), 46, theme::kTextLight);
    ui::MakeText(go, "Line1", card.line1, Vector2(0.f, -120.f), Vector2(380.f, 50.f), 31, theme::kTextLight);
    ui::MakeText(go, "Line2", card.line2, Vector2(0.f, -170.f), Vector2(380.f, 50.f), 31, theme::kTextLight);
    go->AddComponent<UIButtonClickAnimation>();
    return button;
}

void BuildModeSelection() {
    BuildSoundManager();
    art::RegisterMenuIcons();
    auto* canvas = theme::MakePage("ModeSelectionCanvas");
    auto* manager = canvas->AddComponent<ModeSelectManager>();
    // Resolves its Ref at each press, so a press after the manager is gone does nothing.
    auto route = [manager = engine::Ref<ModeSelectManager>(manager)](const std::string& name) {
        if (ModeSelectManager* m = manager.get()) m->OnButtonClickEvent(name);
    };
    theme::MakeTitle(canvas, "SELECT MODE");
    theme::MakeCoinCounter(canvas, GameEnumsManager::TotalCoins());
    theme::MakeBackButton(canvas, "BackBtn")->AddNamedListener(route);

    auto* page = ui::MakeFill(canvas, "ModeSelectionPage");
    const ModeCard cards[] = {
        {"SinglePlayerSelectBtn", "FREE ROAM", "Four open maps", "Beat the target score", names::kIconCar,
         theme::kSecondary},
        {"CareerModeBtn", "CAREER", "Fifteen levels", "Race the level timer", icons::kFlag, theme::kPrimary},
        {"MultiplayerSelectBtn", "MULTIPLAYER", "Race a rival driver", "Just for the glory", icons::kRiders,
         theme::kGo},
        {"SpecialEventBtn", "SPECIAL EVENT", "A late level at random", "Paid like the career", names::kIconStar,
         theme::kStop},
    };
    std::vector<engine::Ref<GameObject>> popping;
    // Centres fall at -690, -230, 230 and 690. Cards 400 wide leave gaps of 60, and the outer
    // edges at 890 stay inside the canvas's 960; a fifth card would not fit at this start and
    // step.
    float x = -690.f;
    for (const ModeCard& card : cards) {
        auto* button = MakeModeCard(page, card, x);
        button->AddNamedListener(route);
        popping.emplace_back(button->gameObject());
        x += 460.f;
    }
    auto* entrance = page->AddComponent<ModeSelection_TweenUI>();
    entrance->ScaleObj = popping;
}

} // namespace

void RegisterModeSelectionScene() { engine::SceneManager::Register("ModeSelection", BuildModeSelection); }

} // namespace game
