#pragma once
// Assertions on vectors that print expected and found in one message.
#include "engine/math/math_types.h"

#include <gtest/gtest.h>

#include <cmath>

namespace testing_support {

// Every component of `found` within `tolerance` of `expected`.
inline ::testing::AssertionResult Near(const engine::Vector3& found, const engine::Vector3& expected,
                                       float tolerance = 1e-3f) {
    if (std::abs(found.x - expected.x) <= tolerance && std::abs(found.y - expected.y) <= tolerance &&
        std::abs(found.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << "), found (" << found.x << ", " << found.y << ", " << found.z << ")";
}

} // namespace testing_support
