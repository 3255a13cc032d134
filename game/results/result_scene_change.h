#pragma once
// The two ways the result screens leave: straight into a scene, or through the loading page,
// which opens the scene stored in GameEnumsManager::_SceneToLoad.
#include <string>

namespace game::results {

// Stores `sceneName` as the loading page's target and opens the loading page.
void LoadThroughLoadingScene(const std::string& sceneName);

} // namespace game::results
