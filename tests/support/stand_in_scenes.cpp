/*
 * Registers the flow scenes first, then fills the page names still free with scenes that build
 * nothing, so a page already registered is kept.
 */
#include "tests/support/stand_in_scenes.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/flow_scenes.h"

namespace testing_support {

void RegisterStandInScenes() {
    game::RegisterFlowScenes();
    for (const char* name : {"MenuScene", "ModeSelection", "LevelSelection", "CharacterSelection", "CarSelection",
                             "LevelComplete", "LevelFail"})
        if (!engine::SceneManager::Exists(name)) engine::SceneManager::Register(name, [] {});
}

} // namespace testing_support
