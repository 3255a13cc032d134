#pragma once
// The vehicle-spawned notification: raised once for every VehicleController when it starts,
// player-driven or not; listeners check the vehicle's flags themselves.
#include <functional>

namespace engine {

class VehicleController;

namespace VehicleEvents {

using SpawnedListener = std::function<void(VehicleController& vehicle)>;
// Adds a listener for this run; returns an id for RemoveSpawnedListener.
int AddSpawnedListener(SpawnedListener listener);
// Removes it; safe to call from inside a notification.
void RemoveSpawnedListener(int id);
// Tells every listener that `vehicle` has spawned.
void RaiseSpawned(VehicleController& vehicle);

} // namespace VehicleEvents
} // namespace engine
