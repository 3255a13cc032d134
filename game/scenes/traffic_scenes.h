#pragma once
// The city traffic's content: the eight AI vehicle templates and the "TrafficTest" map — a loop
// of roads with two light-controlled crossings, an avenue through them, the traffic's route and
// spawner, and the player's vehicle with a chase camera.
namespace game {

inline constexpr const char* kTrafficTestScene = "TrafficTest";

// Registers the templates "AI_Moving_Vehicle1" … "AI_Moving_Vehicle8" and the scene "TrafficTest"
// with the design-time number of AI cars.
void RegisterTrafficContent();

// Builds the "TrafficTest" map with `carCount` AI cars. The route holds a bounded number; more are
// refused with a log line.
void BuildTrafficTest(int carCount);
// The design-time number of AI cars of TrafficTest (assets/traffic.json).
int TrafficTestDesignCarCount();

} // namespace game
