/*
 * Builds the main menu and the settings page on one canvas and hooks their buttons to MenuManager
 * and SettingsManager. Each manager is added before its page's contents, because the builders
 * store texts in it and route presses to it. A press arrives there as the name of the button's
 * object, so renaming a button changes what its handler receives. Settings is built after the
 * menu, which puts it on top, and starts hidden. The entrance components come last on each page,
 * since their lists refer to objects that must already exist.
 */
#include "game/scenes/menu_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/art/menu_icon_art.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/menus/menu_manager.h"
#include "game/menus/settings_manager.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/reward_pages.h"
#include "game/scenes/shared_objects.h"
#include "game/scenes/sound_toggle.h"
#include "game/state/game_enums_manager.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/ping_pong_anim.h"
#include "game/ui_anim/tween_ui_members.h"

#include <string>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace names = art::SpriteNames;
namespace icons = art::MenuIconNames;

namespace {

using Group = std::vector<engine::Ref<GameObject>>;

constexpr int kLongLabelFontSize = 40; // labels of twelve letters still fit on one line

// The result of Find is used straight away, so the button must have a child named "Text".
// MakePageButton relies on the same child.
engine::Text* LabelOf(engine::Button* button) {
    return button->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<engine::Text>();
}

// Routes a button to a page's one handler by the button's name.
template <class Page> engine::Button* Routed(engine::Button* button, Page* page) {
    // The listener keeps a Ref instead of a raw pointer and resolves it at each press, so a press
    // that finds the page gone does nothing.
    button->AddNamedListener([page = engine::Ref<Page>(page)](const std::string& name) {
        if (Page* p = page.get()) p->OnButtonClickEvent(name);
    });
    return button;
}

GameObject* BuildMenuPage(GameObject* canvas, MenuManager* menu) {
    auto* page = ui::MakeFill(canvas, "menuPage");
    menu->totalCoinsText = theme::MakeCoinCounter(page, GameEnumsManager::TotalCoins());

    auto* logo = ui::MakeElement(page, "Logo", Vector2(0.f, 260.f), Vector2(1400.f, 260.f));
    // The shadow is made before the gold text so that it lies beneath it, 6 units to the right and
    // 6 down (y 34 against 40).
    ui::MakeText(logo, "LogoShadow", "HERO DRIVE", Vector2(6.f, 34.f), Vector2(1400.f, 180.f), 168,
                 Color(0.f, 0.f, 0.f, 0.5f));
    ui::MakeText(logo, "LogoText", "HERO DRIVE", Vector2(0.f, 40.f), Vector2(1400.f, 180.f), 168, theme::kGold);
    ui::MakeText(logo, "Tagline", "CITY  \xE2\x80\xA2  SNOW  \xE2\x80\xA2  DESERT", Vector2(0.f, -80.f),
                 Vector2(1200.f, 60.f), theme::kBodyFontSize, theme::kTextDim);

    auto* play = Routed(theme::MakePageButton(page, "PlayBtn", "PLAY", Vector2(0.f, -40.f), Vector2(560.f, 170.f),
                                              theme::kGo, names::kIconPlay),
                        menu);
    auto* pulse = play->gameObject()->AddComponent<PingPongAnim>();
    pulse->ScaleVal = 1.06f;
    pulse->AnimSpeed = 0.2f;
    pulse->delay = 1.2f; // once the entrance has popped the button
    auto* achievements = Routed(theme::MakePageButton(page, "AchievementBtn", "ACHIEVEMENTS", Vector2(-620.f, -40.f),
                                                      Vector2(460.f, 120.f), theme::kPanelEdge, icons::kTrophy),
                                menu);
    auto* leaderboard = Routed(theme::MakePageButton(page, "LeaderboardBtn", "LEADERBOARD", Vector2(620.f, -40.f),
                                                     Vector2(460.f, 120.f), theme::kPanelEdge, icons::kPodium),
                               menu);
    // Has to follow MakePageButton, which sets a size from the plate's height: 50 for these plates
    // of 120, 49 for the row of 110 below.
    for (auto* button : {achievements, leaderboard})
        LabelOf(button)->fontSize = kLongLabelFontSize;

    // The row of smaller buttons under the play button.
    struct RowButton {
        // Becomes the object's name and so the string the handler receives. Here it is
        // "MoreGames", while the settings page's button is "MoreGamesBtn".
        const char* name;
        const char* label;
        const char* icon;
        Color color;
    };
    const RowButton row[] = {{"SettingsBtn", "SETTINGS", names::kIconSettings, theme::kSecondary},
                             {"RateUsBtn", "RATE US", names::kIconStar, theme::kPrimary},
                             {"FreeGiftBtn", "FREE GIFT", names::kIconGift, theme::kStop},
                             {"MoreGames", "MORE GAMES", icons::kTiles, theme::kSecondary}};
    Group rising;
    // Centres fall at -630, -210, 210 and 630, even about the middle, and plates 390 wide leave
    // gaps of 30. A fifth entry would be centred at 1050, past the canvas edge at 960, so the
    // start and step depend on the number of entries.
    float x = -630.f;
    for (const RowButton& b : row) {
        auto* button = Routed(
            theme::MakePageButton(page, b.name, b.label, Vector2(x, -250.f), Vector2(390.f, 110.f), b.color, b.icon),
            menu);
        LabelOf(button)->fontSize = kLongLabelFontSize;
        rising.emplace_back(button->gameObject());
        x += 420.f;
    }
    auto* testDrive = Routed(theme::MakePageButton(page, "TestDriveBtn", "TEST DRIVE", Vector2(0.f, -420.f),
                                                   Vector2(440.f, 100.f), theme::kPanelEdge, names::kIconCar),
                             menu);
    rising.emplace_back(testDrive->gameObject());

    // Top right, under the coins: the timed chest.
    BuildChestButton(page, Vector2(790.f, 270.f));

    // Top left: the sound toggle and the language button.
    MakeSoundToggle(page, Vector2(-850.f, 480.f), Vector2(100.f, 100.f), true);
    auto* language = Routed(theme::MakePageButton(page, "LanguageBtn", "LANGUAGE", Vector2(-610.f, 480.f),
                                                  Vector2(320.f, 90.f), theme::kPanelEdge, icons::kGlobe),
                            menu);

    // The left and right lists match where their buttons rest, achievements on the left and
    // leaderboard on the right. The coin counter, chest and sound toggle are in none of these
    // lists.
    auto* entrance = page->AddComponent<Menu_TweenUI>();
    entrance->MoveObj = {engine::Ref<GameObject>(logo), engine::Ref<GameObject>(language->gameObject())};
    entrance->ScaleObj = {engine::Ref<GameObject>(play->gameObject())};
    entrance->MoveObj_FromDown = rising;
    entrance->MoveObj_FromLeft = {engine::Ref<GameObject>(achievements->gameObject())};
    entrance->MoveObj_FromRight = {engine::Ref<GameObject>(leaderboard->gameObject())};
    return page;
}

// The controller type's button, in the style of the wide sound toggle: the steering wheel on the
// left, a small "CONTROLS" caption over the current choice (`Text_ControllerType`) on the right.
engine::Text* MakeControllerTypeButton(GameObject* panel, SettingsManager* settings, Vector2 position, Vector2 size) {
    // The label starts empty, and nothing here writes the current choice; the caller passes the
    // returned text to SettingsManager.
    engine::Button* button = Routed(
        theme::MakePageButton(panel, "ControllerTypeBtn", "", position, size, theme::kSecondary, names::kSteeringWheel),
        settings);
    engine::Text* label = LabelOf(button);
    // LabelOf searches for "Text", so it has to run before this rename.
    label->gameObject()->name = "Text_ControllerType";
    auto* rect = label->gameObject()->GetComponent<engine::RectTransform>();
    // Makes room for the caption: on the 600 by 120 button the label drops to y -14 and the
    // caption sits at 120 / 2 - 26 = 34. The caption copies the label's x and width, which
    // MakePageButton has already set to clear the icon (x 36, width 488).
    rect->anchoredPosition.y = -14.f;
    ui::MakeText(button->gameObject(), "ControllerTypeCaption", "CONTROLS",
                 Vector2(rect->anchoredPosition.x, size.y * 0.5f - 26.f), Vector2(rect->sizeDelta.x, 34.f),
                 theme::kBodyFontSize - 18, Color(1.f, 1.f, 1.f, 0.75f));
    return label;
}

// Needs no MenuManager, because its buttons report to the SettingsManager on the page itself. The
// two buttons named "LanguageBtn", here and on the menu, therefore reach different handlers.
GameObject* BuildSettingsPage(GameObject* canvas) {
    auto* page = ui::MakeFill(canvas, "settingsPage");
    // A dimmed screen behind the panel takes the presses meant for the menu below.
    ui::MakeImage(page, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), Color(0.f, 0.f, 0.f, 0.55f));
    auto* settings = page->AddComponent<SettingsManager>();
    settings->totalCoinsText = theme::MakeCoinCounter(page, GameEnumsManager::TotalCoins());

    auto* panel = theme::MakePanel(page, "SettingsPanel", Vector2(0.f, -40.f), Vector2(900.f, 800.f));
    ui::MakeText(panel, "SettingsTitle", "SETTINGS", Vector2(0.f, 320.f), Vector2(700.f, 110.f), theme::kTitleFontSize,
                 theme::kGold);
    // One column of wide buttons, 140 units apart.
    const Vector2 row(600.f, 120.f);
    MakeSoundToggle(panel, Vector2(0.f, 160.f), row, false);
    settings->Text_ControllerType = MakeControllerTypeButton(panel, settings, Vector2(0.f, 20.f), row);
    Routed(theme::MakePageButton(panel, "LanguageBtn", "LANGUAGE", Vector2(0.f, -120.f), row, theme::kPrimary,
                                 icons::kGlobe),
           settings);
    Routed(theme::MakePageButton(panel, "MoreGamesBtn", "MORE GAMES", Vector2(0.f, -260.f), row, theme::kPrimary,
                                 icons::kTiles),
           settings);
    // At (410, 360) the button overhangs the panel's corner, which is at (450, 400), by 15 units
    // each way. Its equal sides keep the round plate set below a circle.
    auto* close = Routed(
        theme::MakePageButton(panel, "CloseBtn", "X", Vector2(410.f, 360.f), Vector2(110.f, 110.f), theme::kStop),
        settings);
    close->gameObject()->GetComponent<engine::Image>()->sprite.name = names::kButtonRound;

    auto* entrance = page->AddComponent<Settings_TweenUI>();
    entrance->ScaleObj = {engine::Ref<GameObject>(panel)};
    page->SetActive(false);
    return page;
}

void BuildMenuScene() {
    BuildSoundManager();
    // MakePage registers the general art sprites; the trophy, globe and other menu icons are
    // registered here, ahead of the buttons that name them.
    art::RegisterMenuIcons();
    auto* canvas = theme::MakePage("MenuCanvas");
    auto* menu = canvas->AddComponent<MenuManager>();
    menu->settingsDelay = DesignValue<float>("menus.json", "menu/settingsDelay", 0.35f, DesignRange{0.0, 5.0});
    menu->menuPage = BuildMenuPage(canvas, menu);
    menu->settingsPage = BuildSettingsPage(canvas);
}

} // namespace

void RegisterMenuScene() { engine::SceneManager::Register("MenuScene", BuildMenuScene); }

} // namespace game
