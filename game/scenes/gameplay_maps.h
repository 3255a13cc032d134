#pragma once
// The free-roam side of the play scene: the gate area where a free-roam drive starts (start
// trigger, ramp with its camera triggers, scenery trigger, one gate per map) and the four maps
// "City1", "City2", "Snow" and "Desert" from assets/maps.json, each with its spawn points,
// checkpoints, scenery and scoring props.
#include "engine/core/game_object.h"

#include <array>
#include <string>

namespace game::play {

inline constexpr std::array<const char*, 4> kMapNames = {"City1", "City2", "Snow", "Desert"};

struct FreeRoamHub {
    engine::GameObject* root = nullptr;
    std::array<engine::GameObject*, 4> gates{}; // by map, in kMapNames order; all inactive
    engine::Vector3 start{0.f};                 // where the vehicle stands when the drive begins
    float startYaw = 0.f;
};

// The gate area (active).
FreeRoamHub BuildFreeRoamHub();
// Map `index` of kMapNames (inactive) with its SpawnpointContainer.
engine::GameObject* BuildFreeRoamMap(int index);
// The map's countdown and target from assets/maps.json.
float MapSeconds(int index, float fallback);
int MapTargetScore(int index, int fallback);
// Registers the loadable scoring block that block stacks copy ("ScoreBlock").
void RegisterScoreBlockTemplate();

} // namespace game::play
