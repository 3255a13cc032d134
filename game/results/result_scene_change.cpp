#include "game/results/result_scene_change.h"

#include "engine/core/scene_manager.h"
#include "game/state/game_enums_manager.h"

namespace game::results {

void LoadThroughLoadingScene(const std::string& sceneName) {
    // The target is stored before the loading page opens, because that page reads it to go on.
    GameEnumsManager::_SceneToLoad = sceneName;
    engine::SceneManager::LoadScene("Loading");
}

} // namespace game::results
