#pragma once
// The standard easing curves of the tween package. Each maps progress t in 0 … 1 to a blend
// factor that starts at 0 and ends at 1 (punch starts and ends at 0: a shake that settles).
#include <string_view>

namespace engine {

enum class EaseType {
    linear,
    spring,
    easeInQuad,
    easeOutQuad,
    easeInOutQuad,
    easeInCubic,
    easeOutCubic,
    easeInOutCubic,
    easeInQuart,
    easeOutQuart,
    easeInOutQuart,
    easeInQuint,
    easeOutQuint,
    easeInOutQuint,
    easeInSine,
    easeOutSine,
    easeInOutSine,
    easeInExpo,
    easeOutExpo,
    easeInOutExpo,
    easeInCirc,
    easeOutCirc,
    easeInOutCirc,
    easeInBounce,
    easeOutBounce,
    easeInOutBounce,
    easeInBack,
    easeOutBack,
    easeInOutBack,
    easeInElastic,
    easeOutElastic,
    easeInOutElastic,
    punch,
};

// The curve's value at progress t (t is clamped to 0 … 1).
float Ease(EaseType type, float t);
// The curve's name as written in data files ("easeOutExpo"); "" for an unknown value.
std::string_view EaseTypeName(EaseType type);
// Reads a curve name, ignoring case ("EaseOutCirc", "linear"); false for an unknown name.
bool ParseEaseType(std::string_view name, EaseType& out);

} // namespace engine
