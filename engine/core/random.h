#pragma once
// Random: the seeded generator of the running engine (EngineOptions::seed).
#include <cstdint>

namespace engine::Random {

// Uniform integer in [min, maxExclusive); returns min when the range is empty.
int Range(int min, int maxExclusive);
// Uniform float in [min, maxInclusive].
float Range(float min, float maxInclusive);
// Uniform float in [0, 1].
float value();
void InitState(std::uint32_t seed);

} // namespace engine::Random
