#pragma once
// The player vehicles of the play scene (one per garage slot, each with its own handling and
// look from assets/vehicles.json) and the rider characters that sit on the chosen one.
#include "engine/core/game_object.h"
#include "game/art/rider_art.h"
#include "game/art/vehicle_art.h"

#include <string>
#include <vector>

namespace game::play {

// Height of a vehicle's origin above the road when it stands on its wheels: every pose object
// the vehicle is put at (start points, checkpoints, spawn points) stands this high.
inline constexpr float kVehicleRestHeight = 0.9f;

// Number of vehicles in assets/vehicles.json.
int VehicleCount();
// The look of vehicle `index` (the garage's showroom shows the same models the play scene drives).
art::VehicleLook PlayerVehicleLook(int index);
// Its name in assets/vehicles.json.
std::string PlayerVehicleName(int index);
// Number of riders in assets/vehicles.json, the look of rider `index` and its name.
int RiderCount();
art::RiderLook PlayerRiderLook(int index);
std::string PlayerRiderName(int index);
// Builds vehicle `index` (inactive, tagged "Player", facing +z at the origin).
engine::GameObject* BuildPlayerVehicle(int index);
// A vehicle of the same build for others to drive (racers): not tagged, AI-driven, active.
engine::GameObject* BuildRacerVehicle(int index, const std::string& name);
// The riders (one per character slot) on `vehicle`'s roof, under an object carrying
// EnableSuperheroes; each rider starts hidden.
engine::GameObject* BuildRiders(engine::GameObject* vehicle);

} // namespace game::play
