// The easing curves against their closed forms, evaluated independently at five points.
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

using engine::EaseType;

namespace {

// Pairs one curve with its expected samples; at[i] belongs to ts[i] in the test below, so both
// lists must keep the same order. For example, easeOutBounce at 0.25 is 7.5625 * 0.0625 =
// 0.47265625, and easeInBounce mirrors it: 1 - 0.47265625 = 0.52734375 at 0.75.
struct Curve {
    EaseType type;
    std::array<float, 5> at; // t = 0, 0.25, 0.5, 0.75, 1
};

// Values written out from the textbook formulas (Penner's curves; back overshoot 1.70158,
// elastic period 0.3 (0.45 in-out), punch = 2^(-10t) sin(2πt / 0.3) with 0 at both ends).
const Curve kCurves[] = {
    {EaseType::linear, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {EaseType::spring, {0.0f, 0.66333671f, 1.0510158f, 0.98634514f, 1.0f}},
    {EaseType::easeInQuad, {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {EaseType::easeOutQuad, {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {EaseType::easeInOutQuad, {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {EaseType::easeInCubic, {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {EaseType::easeOutCubic, {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {EaseType::easeInOutCubic, {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {EaseType::easeInQuart, {0.0f, 0.00390625f, 0.0625f, 0.31640625f, 1.0f}},
    {EaseType::easeOutQuart, {0.0f, 0.68359375f, 0.9375f, 0.99609375f, 1.0f}},
    {EaseType::easeInOutQuart, {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {EaseType::easeInQuint, {0.0f, 0.0009765625f, 0.03125f, 0.23730469f, 1.0f}},
    {EaseType::easeOutQuint, {0.0f, 0.76269531f, 0.96875f, 0.99902344f, 1.0f}},
    {EaseType::easeInOutQuint, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::easeInSine, {0.0f, 0.076120467f, 0.29289322f, 0.61731657f, 1.0f}},
    {EaseType::easeOutSine, {0.0f, 0.38268343f, 0.70710678f, 0.92387953f, 1.0f}},
    {EaseType::easeInOutSine, {0.0f, 0.14644661f, 0.5f, 0.85355339f, 1.0f}},
    {EaseType::easeInExpo, {0.0f, 0.0055242717f, 0.03125f, 0.1767767f, 1.0f}},
    {EaseType::easeOutExpo, {0.0f, 0.8232233f, 0.96875f, 0.99447573f, 1.0f}},
    {EaseType::easeInOutExpo, {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {EaseType::easeInCirc, {0.0f, 0.031754163f, 0.1339746f, 0.33856217f, 1.0f}},
    {EaseType::easeOutCirc, {0.0f, 0.66143783f, 0.8660254f, 0.96824584f, 1.0f}},
    {EaseType::easeInOutCirc, {0.0f, 0.066987298f, 0.5f, 0.9330127f, 1.0f}},
    {EaseType::easeInBounce, {0.0f, 0.02734375f, 0.234375f, 0.52734375f, 1.0f}},
    {EaseType::easeOutBounce, {0.0f, 0.47265625f, 0.765625f, 0.97265625f, 1.0f}},
    {EaseType::easeInOutBounce, {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {EaseType::easeInBack, {0.0f, -0.064136563f, -0.0876975f, 0.18259031f, 1.0f}},
    {EaseType::easeOutBack, {0.0f, 0.81740969f, 1.0876975f, 1.0641366f, 1.0f}},
    {EaseType::easeInOutBack, {0.0f, -0.099681844f, 0.5f, 1.0996818f, 1.0f}},
    {EaseType::easeInElastic, {0.0f, -0.0055242717f, -0.015625f, 0.088388348f, 1.0f}},
    {EaseType::easeOutElastic, {0.0f, 0.91161165f, 1.015625f, 1.0055243f, 1.0f}},
    {EaseType::easeInOutElastic, {0.0f, 0.011969444f, 0.5f, 0.98803056f, 1.0f}},
    {EaseType::punch, {0.0f, -0.15309311f, -0.027063294f, 0.0f, 0.0f}},
};

TEST(Easing, EveryCurveMatchesItsClosedFormAtFivePoints) {
    // Relies on punch being the last enumerator and on the values running from 0 without gaps, so
    // that its value plus one is the number of curves. A type added before punch without a row in
    // the table stops the test here, before any sampling.
    ASSERT_EQ(std::size(kCurves), static_cast<std::size_t>(EaseType::punch) + 1) << "a curve is missing from the table";
    const float ts[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};
    for (const Curve& c : kCurves)
        for (int i = 0; i < 5; ++i) {
            const float found = engine::Ease(c.type, ts[i]);
            // The tolerance absorbs float rounding, yet it is far below the smallest nonzero
            // sample (easeInQuint's 0.0009765625), so a result stuck at 0 still fails there.
            EXPECT_NEAR(found, c.at[i], 2e-5f) << engine::EaseTypeName(c.type) << " at t = " << ts[i] << ": expected "
                                               << c.at[i] << ", found " << found;
        }
}

TEST(Easing, ProgressOutsideZeroToOneIsClamped) {
    // The progress has to be clamped, not the result, because back curves leave the 0 to 1 range
    // by design. Unclamped, this formula gives about -13.8 at t = -1. Two calls are compared
    // because float rounding could leave a small residue at t = 0.
    EXPECT_EQ(engine::Ease(EaseType::easeOutBack, -1.f), engine::Ease(EaseType::easeOutBack, 0.f));
    EXPECT_EQ(engine::Ease(EaseType::easeInQuad, 2.f), 1.f);
    // NaN compares false against both bounds, so a plain range check would let it through; it has
    // to count as no progress.
    EXPECT_EQ(engine::Ease(EaseType::linear, std::nanf("")), 0.f);
}

TEST(Easing, NamesParseWithoutRegardToCase) {
    // "easeOutExp" is one letter short of a real name, so a parser that accepts prefixes fails on
    // it. Where ok is false, type is filler and is not compared.
    struct Case {
        const char* name;
        bool ok;
        EaseType type;
    } cases[] = {{"easeOutExpo", true, EaseType::easeOutExpo}, {"EASEINOUTCIRC", true, EaseType::easeInOutCirc},
                 {"Linear", true, EaseType::linear},           {"punch", true, EaseType::punch},
                 {"easeOutExp", false, EaseType::linear},      {"", false, EaseType::linear}};
    for (const Case& c : cases) {
        EaseType found = EaseType::linear;
        EXPECT_EQ(engine::ParseEaseType(c.name, found), c.ok) << "'" << c.name << "'";
        if (c.ok) {
            EXPECT_EQ(found, c.type) << "'" << c.name << "' parsed as " << engine::EaseTypeName(found);
        }
    }
    // Walks the enum by value, again relying on punch being last, so a name the parser does not
    // know shows up here.
    for (int i = 0; i <= static_cast<int>(EaseType::punch); ++i) {
        EaseType back{};
        const auto type = static_cast<EaseType>(i);
        EXPECT_TRUE(engine::ParseEaseType(engine::EaseTypeName(type), back) && back == type)
            << "round trip of " << engine::EaseTypeName(type);
    }
}

} // namespace
