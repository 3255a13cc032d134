#pragma once
// LevelData: one career level's design data — its time limit, checkpoints in driving order, start
// point and finish confetti — and the walk over the checkpoints as the vehicle passes them.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cstdint>
#include <vector>

namespace game {

class LevelData : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<LevelData>> instance; // the last level data to wake

    float levelTime = 60.f;                                   // design-time, seconds
    std::vector<engine::Ref<engine::GameObject>> checkpoints; // design-time, driving order
    std::int32_t checkpointCount = 0;
    engine::Ref<engine::GameObject> currentCheckpoint;
    engine::Ref<engine::GameObject> levelStartTrigger;              // design-time
    std::vector<engine::Ref<engine::GameObject>> confettiParticles; // design-time

    // Becomes the instance.
    void Awake() override;
    // With three or more checkpoints, switches the first one on.
    void Start() override;
    // The next checkpoint in order is passed: its collider goes off, the one after it comes on.
    void SetNextCheckpoint();
    void EnableConfettiParticles();
};

} // namespace game
