/*
 * Rounds colours to 8-bit channels and turns points of an element's picture about the pivots of
 * the element and its ancestors. Of climbs towards the canvas and stores each turn through Add;
 * Apply replays them in that order. The pivots come from the unturned layout, so inner turns must
 * run before outer ones.
 */
#include "engine/ui/ui_vertex.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t Channel(float v) {
    // Clamping lets NaN through and rounding it gives no defined value, so it becomes 0 first.
    if (std::isnan(v)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
std::uint8_t Blend(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
}
} // namespace

Color32 Color32::FromColor(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

Color32 Color32::Lerp(const Color32& from, const Color32& to, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {Blend(from.r, to.r, t), Blend(from.g, to.g, t), Blend(from.b, to.b, t), Blend(from.a, to.a, t)};
}

UiRotation UiRotation::Of(const GameObject& element) {
    UiRotation rotation;
    for (const GameObject* o = &element; o;
         o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr) {
        if (o->GetComponent<Canvas>()) break; // the canvas itself lies flat on the screen
        // The turn about z: where the element's own x axis points in the screen's plane.
        const Vector3 x = o->transform()->localRotation() * Vector3(1.f, 0.f, 0.f);
        // A half turn also leaves y near 0, so the sign of x tells it from no turn.
        if (std::abs(x.y) > 1e-6f || x.x < 0.f)
            rotation.Add(RectTransform::LayoutOf(*o).frame.origin, std::atan2(x.y, x.x) * Mathf::Rad2Deg);
    }
    return rotation;
}

void UiRotation::Add(Vector2 pivot, float degrees) {
    // Of adds from the inside out, so when the array is full it is the outermost turns that are
    // dropped.
    if (count_ >= kMaxTurns || !std::isfinite(degrees)) return;
    const float r = degrees * Mathf::Deg2Rad;
    turns_[static_cast<std::size_t>(count_++)] = {pivot, std::cos(r), std::sin(r)};
}

Vector2 UiRotation::Apply(Vector2 p) const {
    for (int i = 0; i < count_; ++i) {
        const Turn& t = turns_[static_cast<std::size_t>(i)];
        const Vector2 d = p - t.pivot;
        // A turn of 90 degrees about (0, 0) takes (10, 0) to (0, 10).
        p = t.pivot + Vector2(d.x * t.cos - d.y * t.sin, d.x * t.sin + d.y * t.cos);
    }
    return p;
}

} // namespace engine
