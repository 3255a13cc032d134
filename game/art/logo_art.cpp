#include "game/art/logo_art.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <vector>

namespace game::art {

namespace {

constexpr int kSize = 512;

struct Rgba {
    float r, g, b, a;
};

// Paints `top` over `base` by its own coverage.
Rgba Over(Rgba base, Rgba top) {
    const float a = top.a + base.a * (1.f - top.a);
    if (a <= 0.f) return {0.f, 0.f, 0.f, 0.f};
    auto mix = [&](float t, float b) { return (t * top.a + b * base.a * (1.f - top.a)) / a; };
    return {mix(top.r, base.r), mix(top.g, base.g), mix(top.b, base.b), a};
}

// Coverage of an edge at signed distance d (pixels, negative inside), one pixel soft.
float Inside(float d) { return std::clamp(0.5f - d, 0.f, 1.f); }

Rgba Lerp(Rgba a, Rgba b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba EmblemPixel(float x, float y) {
    // Centred coordinates, y up.
    const float cx = x - kSize * 0.5f, cy = y - kSize * 0.5f;
    const float r = std::sqrt(cx * cx + cy * cy);
    const float outer = kSize * 0.48f, rim = kSize * 0.43f;
    Rgba p{0.f, 0.f, 0.f, 0.f};
    // The gold rim, lighter towards the top.
    const Rgba goldTop{1.f, 0.86f, 0.35f, 1.f}, goldLow{0.85f, 0.5f, 0.08f, 1.f};
    Rgba gold = Lerp(goldLow, goldTop, 0.5f + cy / kSize);
    gold.a = Inside(r - outer);
    p = Over(p, gold);
    if (r > rim + 1.f) return p;
    // Inside the rim: a dusk sky over dark ground, split at the horizon.
    const float horizon = -kSize * 0.02f;
    Rgba inner = cy > horizon ? Lerp(Rgba{0.98f, 0.45f, 0.2f, 1.f}, Rgba{0.12f, 0.16f, 0.42f, 1.f},
                                     (cy - horizon) / (rim - horizon))
                              : Rgba{0.08f, 0.1f, 0.18f, 1.f};
    // The sun sitting on the horizon.
    const float sx = cx, sy = cy - horizon;
    const float sun = std::sqrt(sx * sx + sy * sy) - kSize * 0.16f;
    if (cy > horizon) inner = Over(inner, Rgba{1.f, 0.85f, 0.3f, Inside(sun)});
    // The road: a wedge from the bottom of the badge to a point on the horizon.
    if (cy <= horizon) {
        const float depth = (horizon - cy) / (rim + horizon); // 0 at the horizon, 1 at the bottom
        const float half = 6.f + depth * kSize * 0.34f;
        inner = Over(inner, Rgba{0.32f, 0.34f, 0.4f, Inside(std::fabs(cx) - half)});
        // Kerbs in white and the dashed yellow centre line, both narrowing with distance.
        inner = Over(inner, Rgba{0.95f, 0.95f, 0.95f, Inside(std::fabs(std::fabs(cx) - half) - 1.5f - depth * 4.f)});
        const float dash = std::fmod(std::pow(depth, 0.6f) * 9.f, 1.f);
        if (dash < 0.55f) inner = Over(inner, Rgba{1.f, 0.85f, 0.15f, Inside(std::fabs(cx) - 1.f - depth * 7.f)});
    }
    // Two speed streaks across the sky.
    for (int k = 0; k < 2; ++k) {
        const float y0 = kSize * (0.12f + 0.09f * static_cast<float>(k));
        const float len = kSize * (0.3f - 0.08f * static_cast<float>(k));
        const float along = (cx + kSize * 0.3f) / len;
        if (along > 0.f && along < 1.f)
            inner = Over(inner, Rgba{1.f, 1.f, 1.f, 0.8f * along * Inside(std::fabs(cy - y0) - 4.f * along)});
    }
    inner.a *= Inside(r - rim);
    return Over(p, inner);
}

// The emblem, drawn by the first caller; a caller that comes while it is being drawn waits for it.
const engine::SpritePtr& DrawnEmblem() {
    static const engine::SpritePtr sprite = [] {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(kSize * kSize));
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const Rgba c = EmblemPixel(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
                pixels[static_cast<std::size_t>(y * kSize + x)] = {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
            }
        return engine::Sprite::Create(engine::Texture::FromPixels(kSize, kSize, std::move(pixels), "LogoEmblem",
                                                                  engine::FilterMode::Bilinear,
                                                                  engine::TextureWrapMode::Clamp),
                                      "LogoEmblem");
    }();
    return sprite;
}

} // namespace

void PrepareLogoEmblem() {
    static std::future<void> drawing = std::async(std::launch::async, [] { (void)DrawnEmblem(); });
}

engine::SpritePtr LogoEmblem() { return DrawnEmblem(); }

} // namespace game::art
