/*
 * Steps a level through its checkpoint list with checkpointCount as the single cursor: it indexes
 * the checkpoint due next, and once it equals the list size further calls change nothing.
 */
#include "game/driving/play/level_data.h"

#include "engine/physics/collider.h"

namespace game {

engine::AppStatic<engine::Ref<LevelData>> LevelData::instance;

void LevelData::Awake() { instance = engine::Ref<LevelData>(this); }

void LevelData::Start() {
    if (checkpoints.size() >= 3)
        if (auto* first = checkpoints[0].get()) first->SetActive(true);
}

void LevelData::SetNextCheckpoint() {
    if (checkpointCount < 0 || checkpointCount >= static_cast<std::int32_t>(checkpoints.size())) return;
    engine::GameObject* passed = checkpoints[static_cast<std::size_t>(checkpointCount)].get();
    checkpointCount += 1;
    // The passed checkpoint stays visible but fires no more.
    if (passed)
        if (auto* box = passed->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    if (checkpointCount < static_cast<std::int32_t>(checkpoints.size()))
        if (auto* next = checkpoints[static_cast<std::size_t>(checkpointCount)].get()) next->SetActive(true);
    // Set after the last checkpoint too, when there is no next one to switch on; it becomes null
    // if the passed slot held no object.
    currentCheckpoint = passed;
}

void LevelData::EnableConfettiParticles() {
    for (auto& confetti : confettiParticles)
        if (auto* object = confetti.get()) object->SetActive(true);
}

} // namespace game
