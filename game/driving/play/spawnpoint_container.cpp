/*
 * Moves a free-roam map along its checkpoints with freeCheckpointCount as the cursor, and keeps
 * the one just passed in currentFreeRoamCheckpoint.
 */
#include "game/driving/play/spawnpoint_container.h"

namespace game {

engine::AppStatic<engine::Ref<SpawnpointContainer>> SpawnpointContainer::instance;

void SpawnpointContainer::Awake() { instance = engine::Ref<SpawnpointContainer>(this); }

void SpawnpointContainer::SetNextFreeRoamCheckpoint() {
    const auto total = static_cast<std::int32_t>(freeRoamCheckpoints.size());
    // Once the count reaches the total, further calls return here, so the last checkpoint passed
    // stays remembered and is not overwritten.
    if (freeCheckpointCount < 0 || freeCheckpointCount >= total) return;
    engine::GameObject* passed = freeRoamCheckpoints[static_cast<std::size_t>(freeCheckpointCount)].get();
    freeCheckpointCount += 1;
    if (passed) passed->SetActive(false);
    if (freeCheckpointCount < total)
        if (auto* next = freeRoamCheckpoints[static_cast<std::size_t>(freeCheckpointCount)].get())
            next->SetActive(true);
    currentFreeRoamCheckpoint = passed;
}

void SpawnpointContainer::EnableCity() {
    if (auto* city = cityObj.get()) city->SetActive(true);
}

} // namespace game
