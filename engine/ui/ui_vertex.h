#pragma once
// UiVertex: one corner of an interface graphic's triangles, in canvas units, as the renderer
// draws it and as mesh modifiers recolour it. Color32: a colour with four 8-bit channels.
#include "engine/math/math_types.h"

#include <array>
#include <cstdint>

namespace engine {

class GameObject;

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;

    // Rounds each channel of a 0 … 1 colour to the nearest of 256 steps.
    static Color32 FromColor(const Color& c);
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
    // Channel-by-channel blend from `from` (t = 0) to `to` (t = 1); t is clamped to 0 … 1.
    static Color32 Lerp(const Color32& from, const Color32& to, float t);
};

struct UiVertex {
    Vector2 position{}; // canvas units, origin bottom-left
    Vector2 uv{};       // 0 … 1 across the element's rectangle
    Color32 color{};
};

// The turns about the screen's z axis that an interface element and the elements above it (up to
// its canvas) give its picture, each about that element's pivot, innermost first. Layout and
// presses ignore them: a turned element is still hit-tested by its unturned rectangle, which is
// what the steering wheel (round, turned about its centre) needs. Under a parent scaled unevenly
// the turn is taken after that scale, so a turned child is not sheared with it.
class UiRotation {
public:
    // The turns of `element` and its ancestors; elements turned by a whole number of full circles add none.
    static UiRotation Of(const GameObject& element);
    // Turns `degrees` anticlockwise (canvas y points up) about `pivot`, after those already held;
    // ignored once kMaxTurns are held.
    void Add(Vector2 pivot, float degrees);
    bool identity() const { return count_ == 0; }
    // Where a canvas point of the unturned picture ends up.
    Vector2 Apply(Vector2 canvasPoint) const;

    static constexpr int kMaxTurns = 8;

private:
    struct Turn {
        Vector2 pivot{};
        float cos = 1.f, sin = 0.f;
    };
    std::array<Turn, kMaxTurns> turns_{};
    int count_ = 0;
};

} // namespace engine
