/*
 * Builds the page for a failed drive; registration only hands the builder to the scene manager
 * under the name "LevelFail". The LevelFail component is made before the buttons because each of
 * them is wired to it. Panel and buttons hang under one body object, whose LF_TweenUI receives
 * them in its ScaleObj list as they are made. The mode held in ModeSelectManager decides whether
 * Retry is shown.
 */
#include "game/scenes/level_fail_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/results/level_fail.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/result_page_buttons.h"
#include "game/scenes/shared_objects.h"
#include "game/state/game_enums_manager.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/tween_ui_members.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using Mode = ModeSelectManager::ModeType;

namespace {

void BuildLevelFail() {
    BuildSoundManager();
    GameObject* canvas = theme::MakePage("LevelFailCanvas");
    theme::MakeTitle(canvas, "LEVEL FAILED");
    auto* page = GameObject::Create("LevelFail", canvas)->AddComponent<LevelFail>();
    page->totalCoinsText = theme::MakeCoinCounter(canvas, GameEnumsManager::TotalCoins());

    GameObject* body = ui::MakeFill(canvas, "LevelFailPage");
    auto* entrance = body->AddComponent<LF_TweenUI>();
    GameObject* panel = theme::MakePanel(body, "FailPanel", Vector2(0.f, 60.f), Vector2(1000.f, 420.f));
    ui::MakeText(panel, "FailHeading", "SO CLOSE!", Vector2(0.f, 90.f), Vector2(800.f, 110.f), theme::kTitleFontSize,
                 theme::kStop);
    ui::MakeText(panel, "FailHint", "No coins this time. Give it another go.", Vector2(0.f, -50.f),
                 Vector2(900.f, 80.f), theme::kBodyFontSize, theme::kTextDim);
    entrance->ScaleObj.emplace_back(panel);

    // "Retry" leads somewhere only after free roam and career drives.
    const Mode mode = ModeSelectManager::modetype;
    // Read once, while the page is built. In other modes Retry is still created and listed for the
    // entrance, then switched off, so Home and Cars keep their places and the right-hand slot
    // stays empty.
    const bool retry = mode == Mode::freeRoam || mode == Mode::Levels;
    const Vector2 size(380.f, 130.f);
    auto add = [&](const char* name, const char* label, float x, engine::Color color, const std::string& icon) {
        engine::Button* b = result_pages::RoutedButton(body, *page, name, label, Vector2(x, -330.f), size, color, icon);
        entrance->ScaleObj.emplace_back(b->gameObject());
        return b->gameObject();
    };
    // Centres 440 apart with plates 380 wide leave gaps of 60.
    add("HomeBtn", "HOME", -440.f, theme::kSecondary, {});
    add("CarsBtn", "CARS", 0.f, theme::kSecondary, art::SpriteNames::kIconCar);
    add("RetryBtn", "RETRY", 440.f, theme::kPrimary, art::SpriteNames::kIconPlay)->SetActive(retry);
    result_pages::PublisherRow(body, *page, -470.f);
}

} // namespace

void RegisterLevelFailScene() { engine::SceneManager::Register("LevelFail", BuildLevelFail); }

} // namespace game
