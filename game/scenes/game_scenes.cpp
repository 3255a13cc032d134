/*
 * Gathers the registration of scenes, traffic content and house ad creatives into a single call
 * that runs each registrar once, in a fixed order. Nothing is built here directly: a new scene
 * joins this startup step by including its header and adding its Register call to the list.
 */
#include "game/scenes/game_scenes.h"

#include "game/scenes/car_selection_scene.h"
#include "game/scenes/character_selection_scene.h"
#include "game/scenes/flow_scenes.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/house_ad_creatives.h"
#include "game/scenes/level_complete_scene.h"
#include "game/scenes/level_fail_scene.h"
#include "game/scenes/level_selection_scene.h"
#include "game/scenes/menu_scene.h"
#include "game/scenes/mode_selection_scene.h"
#include "game/scenes/startup_scenes.h"
#include "game/scenes/traffic_scenes.h"

namespace game {

void RegisterGameContent() {
    RegisterStartupScenes();
    RegisterGamePlayScene();
    RegisterTrafficContent();
    RegisterCharacterSelectionScene();
    RegisterCarSelectionScene();
    RegisterLevelCompleteScene();
    RegisterLevelFailScene();
    RegisterMenuScene();
    RegisterModeSelectionScene();
    RegisterLevelSelectionScene();
    RegisterHouseAdCreatives();
    RegisterFlowScenes();
}

} // namespace game
