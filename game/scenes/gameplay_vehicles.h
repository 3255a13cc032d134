#pragma once
// The player vehicles of the play scene (one per garage slot, each with its own handling and
// look from assets/vehicles.json) and the rider characters that sit on the chosen one.
#include "engine/core/game_object.h"

#include <vector>

namespace game::play {

// Height of a vehicle's origin above the road when it stands on its wheels: every pose object
// the vehicle is put at (start points, checkpoints, spawn points) stands this high.
inline constexpr float kVehicleRestHeight = 0.9f;

// Number of vehicles in assets/vehicles.json.
int VehicleCount();
// Builds vehicle `index` (inactive, tagged "Player", facing +z at the origin).
engine::GameObject* BuildPlayerVehicle(int index);
// A vehicle of the same build for others to drive (racers): not tagged, AI-driven, active.
engine::GameObject* BuildRacerVehicle(int index, const std::string& name);
// The riders (one per character slot) on `vehicle`'s roof, under an object carrying
// EnableSuperheroes; each rider starts hidden.
engine::GameObject* BuildRiders(engine::GameObject* vehicle);

} // namespace game::play
