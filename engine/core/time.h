#pragma once
// Time: the frame clock of the running engine. Game time stops while the time scale is 0.
#include <cstdint>

namespace engine::Time {

float deltaTime();         // seconds of game time in this frame (scaled)
float unscaledDeltaTime(); // seconds of real frame time
float time();              // game time since the engine started
float unscaledTime();
float timeScale();
void SetTimeScale(float scale);
std::uint64_t frameCount();
float fixedDeltaTime(); // the physics step, 1/60 s
// How far game time has run past the last fixed step, as a share of a step (0 … 1). Read after
// the fixed steps of the frame, it blends interpolated bodies between their last two step poses.
float fixedStepFraction();

} // namespace engine::Time
