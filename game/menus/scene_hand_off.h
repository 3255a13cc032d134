#pragma once
// The two ways a page changes scene: directly, or through the loading page, which opens the
// scene stored in GameEnumsManager::_SceneToLoad.
#include <string>

namespace game {

// Stores `sceneName` as the loading page's target and opens "Loading".
void LoadThroughLoadingScene(const std::string& sceneName);

} // namespace game
