#pragma once
// BaseTrigger: a trigger volume of a level or of the free-roam start — map gate, finish, fail
// zone, start point or checkpoint — that reports the player's vehicle to the play-scene controller.
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class BaseTrigger : public engine::Component {
public:
    // The numbers are fixed: scenes are laid out with them.
    enum class ThemeType : std::int32_t {
        City1 = 0,
        City2 = 1,
        Snow = 2,
        Desert = 3,
        levelComplete = 4,
        levelFail = 5,
        levelStartTrigger = 6,
        levelCheckpointTrigger = 7,
        freeRoamCheckpointTrigger = 8
    };
    ThemeType themetype = ThemeType::levelCheckpointTrigger; // design-time

    // Reacts to the player's vehicle by game mode and kind.
    void OnTriggerEnter(engine::Collider& other) override;

    // 3 s after a gate: the mission popup, the chase camera and a spawn point in the map.
    void ChangeCameraScript();
    void LevelComplete();
    void LoadLevelFail();

private:
    void CareerReaction();
};

} // namespace game
