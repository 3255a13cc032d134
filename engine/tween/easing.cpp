/*
 * Computes easing curves and converts between curve types and their names. Ease limits the
 * progress to 0 … 1 and then picks a formula by type; the more involved shapes live in helpers
 * that rely on that range. Most in-out curves are joined from an in and an out half by InOut. The
 * name functions share one table whose positions must match the enumerators' values.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f; // overshoot of the back curves (about 10 %)

float Pow2(float e) { return std::exp2(e); }

// Four parabolas of equal steepness, each centred on its own low point. Because n is d squared,
// neighbouring arcs meet at exactly 1: at t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the
// second gives 0.25 + 0.75 = 1. The added constants are the low points of the rebounds, which get
// shallower towards the end.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t, float period) {
    // The ends are returned outright because the formula misses one of them slightly: with period
    // 0.3 it gives about -0.0005 at t = 0.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // A quarter period of shift puts the sine at -1 when t = 1, so the negated product reaches 1
    // there.
    const float s = period / 4.f;
    return -Pow2(10.f * (t - 1.f)) * std::sin((t - 1.f - s) * 2.f * kPi / period);
}

float OutElastic(float t, float period) {
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    const float s = period / 4.f;
    // The sine starts at -1, cancelling the added 1 at t = 0. The swing around 1 then halves with
    // every 0.1 of progress.
    return Pow2(-10.f * t) * std::sin((t - s) * 2.f * kPi / period) + 1.f;
}

// Halves: the "in" curve over the first half, the "out" curve over the second.
template <class In, class Out> float InOut(float t, In in, Out out) {
    // Each half is run at double speed and half height. For the quadratic pair, t = 0.25 gives 0.5
    // * 0.25 = 0.125 and t = 0.75 gives 0.5 + 0.5 * 0.75 = 0.875. At t = 0.5 the out curve starts
    // from 0, so the halves join at 0.5.
    return t < 0.5f ? 0.5f * in(2.f * t) : 0.5f + 0.5f * out(2.f * t - 1.f);
}

// Indexed by the enumerator's value, so a new curve must be added at the same position here and in
// EaseType, and the size raised.
constexpr std::array<std::string_view, 33> kNames = {
    "linear",         "spring",           "easeInQuad",  "easeOutQuad",  "easeInOutQuad",  "easeInCubic",
    "easeOutCubic",   "easeInOutCubic",   "easeInQuart", "easeOutQuart", "easeInOutQuart", "easeInQuint",
    "easeOutQuint",   "easeInOutQuint",   "easeInSine",  "easeOutSine",  "easeInOutSine",  "easeInExpo",
    "easeOutExpo",    "easeInOutExpo",    "easeInCirc",  "easeOutCirc",  "easeInOutCirc",  "easeInBounce",
    "easeOutBounce",  "easeInOutBounce",  "easeInBack",  "easeOutBack",  "easeInOutBack",  "easeInElastic",
    "easeOutElastic", "easeInOutElastic", "punch",
};

} // namespace

float Ease(EaseType type, float t) {
    // NaN would pass through std::clamp unchanged, as its comparisons are all false, so it is
    // turned into the start of the curve first.
    if (std::isnan(t)) t = 0.f;
    t = std::clamp(t, 0.f, 1.f);
    const auto inQuad = [](float u) { return u * u; };
    const auto outQuad = [](float u) { return 1.f - (1.f - u) * (1.f - u); };
    const auto inCubic = [](float u) { return u * u * u; };
    const auto outCubic = [](float u) { return 1.f - std::pow(1.f - u, 3.f); };
    const auto inQuart = [](float u) { return std::pow(u, 4.f); };
    const auto outQuart = [](float u) { return 1.f - std::pow(1.f - u, 4.f); };
    const auto inQuint = [](float u) { return std::pow(u, 5.f); };
    const auto outQuint = [](float u) { return 1.f - std::pow(1.f - u, 5.f); };
    // The power alone would give 2^-10, about 0.001, at u = 0; the special case makes the curve
    // start at exactly 0. outExpo does the same for its end.
    const auto inExpo = [](float u) { return u <= 0.f ? 0.f : Pow2(10.f * (u - 1.f)); };
    const auto outExpo = [](float u) { return u >= 1.f ? 1.f : 1.f - Pow2(-10.f * u); };
    // The max keeps rounding from handing the square root a negative number.
    const auto inCirc = [](float u) { return 1.f - std::sqrt(std::max(0.f, 1.f - u * u)); };
    const auto outCirc = [](float u) { return std::sqrt(std::max(0.f, 1.f - (u - 1.f) * (u - 1.f))); };
    const auto inBounce = [](float u) { return 1.f - OutBounce(1.f - u); };
    // Dips below 0 before rising, by an amount that grows with s; outBack mirrors it, rising above
    // 1 before settling.
    const auto inBack = [](float u, float s) { return u * u * ((s + 1.f) * u - s); };
    const auto outBack = [](float u, float s) {
        const float v = u - 1.f;
        return v * v * ((s + 1.f) * v + s) + 1.f;
    };
    switch (type) {
    case EaseType::linear:
        return t;
    // At t = 1 the damping power is 0 and the last factor is 1, so the curve lands on 1 whatever
    // the sine gives.
    case EaseType::spring:
        // A sine that overshoots and settles, damped towards the end.
        return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) * (1.f + 1.2f * (1.f - t));
    case EaseType::easeInQuad:
        return inQuad(t);
    case EaseType::easeOutQuad:
        return outQuad(t);
    case EaseType::easeInOutQuad:
        return InOut(t, inQuad, outQuad);
    case EaseType::easeInCubic:
        return inCubic(t);
    case EaseType::easeOutCubic:
        return outCubic(t);
    case EaseType::easeInOutCubic:
        return InOut(t, inCubic, outCubic);
    case EaseType::easeInQuart:
        return inQuart(t);
    case EaseType::easeOutQuart:
        return outQuart(t);
    case EaseType::easeInOutQuart:
        return InOut(t, inQuart, outQuart);
    case EaseType::easeInQuint:
        return inQuint(t);
    case EaseType::easeOutQuint:
        return outQuint(t);
    case EaseType::easeInOutQuint:
        return InOut(t, inQuint, outQuint);
    case EaseType::easeInSine:
        return 1.f - std::cos(t * kPi / 2.f);
    case EaseType::easeOutSine:
        return std::sin(t * kPi / 2.f);
    case EaseType::easeInOutSine:
        return 0.5f * (1.f - std::cos(kPi * t));
    case EaseType::easeInExpo:
        return inExpo(t);
    case EaseType::easeOutExpo:
        return outExpo(t);
    case EaseType::easeInOutExpo:
        return InOut(t, inExpo, outExpo);
    case EaseType::easeInCirc:
        return inCirc(t);
    case EaseType::easeOutCirc:
        return outCirc(t);
    case EaseType::easeInOutCirc:
        return InOut(t, inCirc, outCirc);
    case EaseType::easeInBounce:
        return inBounce(t);
    case EaseType::easeOutBounce:
        return OutBounce(t);
    case EaseType::easeInOutBounce:
        return InOut(t, inBounce, OutBounce);
    case EaseType::easeInBack:
        return inBack(t, kBack);
    case EaseType::easeOutBack:
        return outBack(t, kBack);
    case EaseType::easeInOutBack: {
        // InOut halves the height of each part, and with it the overshoot. The larger s doubles
        // the overshoot of a single part to about 20 %, so the joined curve again passes its ends
        // by about 10 %.
        const float s = kBack * 1.525f;
        return InOut(
            t, [&](float u) { return inBack(u, s); }, [&](float u) { return outBack(u, s); });
    }
    case EaseType::easeInElastic:
        return InElastic(t, 0.3f);
    case EaseType::easeOutElastic:
        return OutElastic(t, 0.3f);
    case EaseType::easeInOutElastic:
        // A longer period than the single curves use, since InOut squeezes each half into half the
        // time.
        return InOut(
            t, [](float u) { return InElastic(u, 0.45f); }, [](float u) { return OutElastic(u, 0.45f); });
    case EaseType::punch:
        // A shake of amplitude about 0.6 that dies out: back to exactly 0 at both ends.
        if (t <= 0.f || t >= 1.f) return 0.f;
        return Pow2(-10.f * t) * std::sin(t * 2.f * kPi / 0.3f);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::string_view EaseTypeName(EaseType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

// Leaves out untouched when no name matches; an empty name never does.
bool ParseEaseType(std::string_view name, EaseType& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view n = kNames[i];
        if (n.size() != name.size()) continue;
        bool same = true;
        // The unsigned char casts matter because std::tolower is undefined for negative values,
        // which a plain char outside ASCII can have.
        for (std::size_t k = 0; k < n.size() && same; ++k)
            same = std::tolower(static_cast<unsigned char>(n[k])) == std::tolower(static_cast<unsigned char>(name[k]));
        if (same) {
            out = static_cast<EaseType>(i);
            return true;
        }
    }
    return false;
}

} // namespace engine
