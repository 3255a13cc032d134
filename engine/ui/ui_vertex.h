#pragma once
// UiVertex: one corner of an interface graphic's triangles, in canvas units, as the renderer
// draws it and as mesh modifiers recolour it. Color32: a colour with four 8-bit channels.
#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {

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

} // namespace engine
