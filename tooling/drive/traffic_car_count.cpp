#include "tooling/drive/traffic_car_count.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/traffic_scenes.h"

namespace game {

void SetTrafficTestCarCount(int count) {
    // The scene is registered again with its count, so the game holds no switch for testers.
    engine::SceneManager::Register(kTrafficTestScene,
                                   [count] { BuildTrafficTest(count >= 0 ? count : TrafficTestDesignCarCount()); });
}

} // namespace game
