#pragma once
// SpawnpointContainer: one free-roam map's spawn points, scenery and checkpoints, and the walk
// over those checkpoints (the free-roam reset returns to the last one passed).
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cstdint>
#include <vector>

namespace game {

class SpawnpointContainer : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<SpawnpointContainer>> instance; // the map switched on last

    std::vector<engine::Ref<engine::GameObject>> spawnPoints;         // design-time
    engine::Ref<engine::GameObject> cityObj;                          // design-time
    std::vector<engine::Ref<engine::GameObject>> freeRoamCheckpoints; // design-time, in order
    std::int32_t freeCheckpointCount = 0;
    engine::Ref<engine::GameObject> currentFreeRoamCheckpoint;

    // Becomes the instance.
    void Awake() override;
    // The next checkpoint in order is passed: it goes off as a whole, the one after it comes on.
    void SetNextFreeRoamCheckpoint();
    // Switches the map's scenery on.
    void EnableCity();
};

} // namespace game
