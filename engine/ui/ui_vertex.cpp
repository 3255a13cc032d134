#include "engine/ui/ui_vertex.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::uint8_t Channel(float v) {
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

} // namespace engine
