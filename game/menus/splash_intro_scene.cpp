/*
 * Leaves the splash screen for nextSceneName when Start's timer runs out.
 */
#include "game/menus/splash_intro_scene.h"

#include "engine/core/scene_manager.h"

namespace game {

void SplashIntroScene::LoadNextScene() { engine::SceneManager::LoadScene(nextSceneName); }

} // namespace game
