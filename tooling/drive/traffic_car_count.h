#pragma once
// The number of AI cars the "TrafficTest" map spawns, for tests and benchmarks that load it with
// a chosen amount of traffic.
namespace game {

// From the next load of TrafficTest on, spawns `count` AI cars; a negative count returns to the
// design-time number (assets/traffic.json). Registering the traffic content again also returns to it.
void SetTrafficTestCarCount(int count);

} // namespace game
