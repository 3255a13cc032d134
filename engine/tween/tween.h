#pragma once
// The value-tween package: animates an object's position, rotation or scale, or any value the
// caller applies, over game time with an easing curve. Tweens belong to the object they were
// started on: Count/Stop work per object, and tweens end with their object.
//
//   Tween::MoveFrom(go, {.y = 1000.f, .time = 0.25f, .delay = t, .easetype = EaseType::easeOutCirc});
//   Tween::ValueTo(go, {.from = 0.f, .to = 1.f, .time = 0.4f, .onupdate = [this](float a) { SpriteFade(a); }});
#include "engine/core/object.h"
#include "engine/math/math_types.h"
#include "engine/tween/easing.h"

#include <functional>
#include <optional>
#include <type_traits>

namespace engine {

class GameObject;

enum class LoopType { none, loop, pingPong };

// A float, Vector2, Vector3 or Color, for the ends of a value tween.
class TweenValue {
public:
    enum class Kind { None, Float, Vector2, Vector3, Color };
    TweenValue() = default;
    TweenValue(float v) : kind_(Kind::Float), raw_(v, 0.f, 0.f, 0.f) {}
    TweenValue(Vector2 v) : kind_(Kind::Vector2), raw_(v, 0.f, 0.f) {}
    TweenValue(Vector3 v) : kind_(Kind::Vector3), raw_(v, 0.f) {}
    TweenValue(Color v) : kind_(Kind::Color), raw_(v) {}
    Kind kind() const { return kind_; }
    const Vector4& raw() const { return raw_; }

private:
    Kind kind_ = Kind::None;
    Vector4 raw_{0.f};
};

// The per-frame handler of a value tween, taking the value's own type (float, Vector2, Vector3
// or Color); built from any callable taking one of those.
class TweenUpdate {
public:
    TweenUpdate() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TweenUpdate> && !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
        TweenUpdate(F&& f) {
        // Smaller vectors convert implicitly to larger ones' handlers, so test the narrowest first.
        if constexpr (std::is_invocable_v<F, float>) {
            kind_ = TweenValue::Kind::Float;
            call_ = [g = std::forward<F>(f)](const Vector4& v) mutable { g(v.x); };
        } else if constexpr (std::is_invocable_v<F, Vector2>) {
            kind_ = TweenValue::Kind::Vector2;
            call_ = [g = std::forward<F>(f)](const Vector4& v) mutable { g(Vector2{v.x, v.y}); };
        } else if constexpr (std::is_invocable_v<F, Vector3>) {
            kind_ = TweenValue::Kind::Vector3;
            call_ = [g = std::forward<F>(f)](const Vector4& v) mutable { g(Vector3{v.x, v.y, v.z}); };
        } else {
            static_assert(std::is_invocable_v<F, Color>, "onupdate takes a float, Vector2, Vector3 or Color");
            kind_ = TweenValue::Kind::Color;
            call_ = [g = std::forward<F>(f)](const Vector4& v) mutable { g(v); };
        }
    }
    TweenValue::Kind kind() const { return kind_; }
    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(const Vector4& value) const { call_(value); }

private:
    TweenValue::Kind kind_ = TweenValue::Kind::None;
    std::function<void(const Vector4&)> call_;
};

// The options of a tween, under the names the game's designers use.
struct TweenArgs {
    // Targets, per axis: absolute coordinates for move-to/move-from, rotate-to (Euler degrees)
    // and scale-to; amounts for move-by and punch-scale. Axes not given are left alone.
    std::optional<float> x{}, y{}, z{};
    std::optional<Vector3> position{}; // move-to / move-from: all three coordinates
    std::optional<Vector3> rotation{}; // rotate-to: Euler degrees
    std::optional<Vector3> scale{};    // scale-to
    std::optional<Vector3> amount{};   // move-by, punch-scale
    TweenValue from{}, to{};           // value-to: the two ends (same kind as onupdate)
    std::optional<float> time{};       // seconds; 1 when neither time nor speed is given
    std::optional<float> speed{};      // units (or degrees) per second, when no time is given
    float delay = 0.f;                 // seconds of game time before the tween starts
    EaseType easetype = EaseType::easeOutExpo;
    LoopType looptype = LoopType::none;
    // Local instead of world coordinates (moves and rotations; scale is always local). For an
    // interface element, world is canvas units and local is its anchored position.
    bool islocal = false;
    TweenUpdate onupdate{};             // value-to: called with each new value, the last one exact
    Ref<Object> onupdatetarget{};       // when set: onupdate is skipped once this object is gone
    std::function<void()> oncomplete{}; // after the last update of a tween that does not loop
    Ref<Object> oncompletetarget{};     // when set: oncomplete is skipped once this object is gone
};

enum class TweenKind { Move, Rotate, Scale, Punch, Value };

namespace Tween {
// Moves to the target coordinates.
void MoveTo(GameObject* object, TweenArgs args);
// Puts the object at the given coordinates at once, waits out the delay there, then moves back
// to where it was.
void MoveFrom(GameObject* object, TweenArgs args);
// Moves by the given amount from wherever the object is when the tween starts.
void MoveBy(GameObject* object, TweenArgs args);
// Turns to the target Euler angles along the shorter way round each axis.
void RotateTo(GameObject* object, TweenArgs args);
// Scales (local scale) to the target.
void ScaleTo(GameObject* object, TweenArgs args);
// Shakes the local scale by `amount` (or x/y/z) and settles back to the starting scale.
void PunchScale(GameObject* object, TweenArgs args);
// Runs `onupdate` from `from` to `to`; the object only owns the tween.
void ValueTo(GameObject* object, TweenArgs args);
// Tweens on the object that are running or still waiting out their delay.
int Count(const GameObject* object);
// Ends every tween of the object at once, without completion calls.
void Stop(const GameObject* object);
} // namespace Tween

} // namespace engine
