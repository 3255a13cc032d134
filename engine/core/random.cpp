/*
 * Draws its numbers from one process-wide Mersenne Twister, seeded with 0 until InitState reseeds
 * it. The same seed and the same order of calls repeat the sequence.
 */
#include "engine/core/random.h"

#include <random>

namespace engine::Random {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(0u);
    return generator;
}
} // namespace

void InitState(std::uint32_t seed) { Generator().seed(seed); }

int Range(int min, int maxExclusive) {
    // An empty range returns without drawing, so later results do not shift.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

float Range(float min, float maxInclusive) {
    if (maxInclusive <= min) return min;
    // Draw in [0, 1] inclusive so both ends can come up.
    const double u = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (maxInclusive - min) * u);
}

float value() { return Range(0.f, 1.f); }

} // namespace engine::Random
