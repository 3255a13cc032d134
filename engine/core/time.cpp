/*
 * Reads and sets the clock of the current engine, narrowing its running times to float.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine::Time {

float deltaTime() { return Engine::Current().time().deltaTime; }
float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float time() { return static_cast<float>(Engine::Current().time().time); }
float unscaledTime() { return static_cast<float>(Engine::Current().time().unscaledTime); }
float timeScale() { return Engine::Current().time().timeScale; }
// A negative scale becomes 0, so game time can stop but not run backwards.
void SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0.f ? 0.f : scale; }
std::uint64_t frameCount() { return Engine::Current().time().frameCount; }
float fixedDeltaTime() { return Engine::kFixedStep; }
float fixedStepFraction() {
    // With a step of 1/60 s, 1/120 s left in the accumulator gives 0.5. The clamp keeps the share
    // usable for blending when a whole step or more is left over.
    const double share = Engine::Current().time().fixedAccumulator / Engine::kFixedStep;
    return share <= 0.0 ? 0.f : (share >= 1.0 ? 1.f : static_cast<float>(share));
}

} // namespace engine::Time
