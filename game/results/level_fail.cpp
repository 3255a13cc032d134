/*
 * Shows the coin total on the fail page and maps each leaving button to a scene name. Publisher
 * buttons are handled first and keep the page open; the first press that yields a scene sets
 * `leaving_`, after which further presses are ignored.
 */
#include "game/results/level_fail.h"

#include "game/menus/mode_select_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/results/result_page_hooks.h"
#include "game/results/result_scene_change.h"
#include "game/state/game_enums_manager.h"

namespace game {

using Mode = ModeSelectManager::ModeType;

engine::AppStatic<engine::Ref<LevelFail>> LevelFail::instance;

void LevelFail::Awake() { instance = engine::Ref<LevelFail>(this); }

void LevelFail::Start() {
    results::StartMenuMusic();
    if (auto* text = totalCoinsText.get()) text->text = std::to_string(GameEnumsManager::TotalCoins());
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->RunActions(VARNConfigs::Pagetype::levelfail, 1, 0);
}

void LevelFail::OnButtonClickEvent(const std::string& BtnName) {
    if (leaving_) return;
    results::ButtonPreamble();
    if (results::RunPublisherButton(BtnName)) return;
    std::string target;
    if (BtnName == "RetryBtn") {
        const Mode mode = ModeSelectManager::modetype;
        if (mode == Mode::freeRoam) target = "ModeSelection";
        if (mode == Mode::Levels) target = "LevelSelection";
    }
    if (BtnName == "HomeBtn") target = "MenuScene";
    if (BtnName == "CarsBtn") target = "CarSelection";
    // Retry finds a target only in free roam and the career. In another mode it ends here with
    // `leaving_` still false, so the home and cars buttons keep working.
    if (target.empty()) return;
    leaving_ = true;
    results::LoadThroughLoadingScene(target);
}

} // namespace game
