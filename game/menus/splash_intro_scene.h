#pragma once
// SplashIntroScene: the splash screen's timer. It moves on to the next scene once.
#include "engine/core/component.h"

#include <string>

namespace game {

class SplashIntroScene : public engine::Component {
public:
    std::string nextSceneName = "Boot";
    float timeToLoadNextScene = 2.f;

    void Start() override { Invoke(&SplashIntroScene::LoadNextScene, timeToLoadNextScene); }
    // Loads `nextSceneName` directly.
    void LoadNextScene();
};

} // namespace game
