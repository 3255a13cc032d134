#pragma once
// The city traffic's content: the eight AI vehicle templates and the "TrafficTest" map — a loop
// of roads with two light-controlled crossings, an avenue through them, the traffic's route and
// spawner, and the player's vehicle with a chase camera.
namespace game {

inline constexpr const char* kTrafficTestScene = "TrafficTest";

// Registers the templates "AI_Moving_Vehicle1" … "AI_Moving_Vehicle8" and the scene "TrafficTest".
void RegisterTrafficContent();

// The number of AI cars TrafficTest spawns from its next load: a negative count returns to the
// design-time number (assets/traffic.json). The route holds a bounded number; more are refused
// with a log line. Reset with every new engine.
void SetTrafficTestCarCount(int count);
int TrafficTestCarCount();

} // namespace game
