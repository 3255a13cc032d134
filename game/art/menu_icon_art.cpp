/*
 * Draws six white icons side by side into one texture strip and registers each 64-pixel cell as a
 * named sprite. The shapes are plain inside tests on a point of the cell, built from the
 * rectangle, circle and ring helpers. RegisterMenuIcons samples those tests several times per
 * pixel, turns the hits into alpha and cuts the strip into sprites that share the texture. It has
 * to run before these sprites can be found by name.
 */
#include "game/art/menu_icon_art.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

#include <cmath>
#include <functional>
#include <mutex>
#include <vector>

namespace game::art {

namespace {

constexpr int kCell = 64;   // pixels per icon
constexpr int kSamples = 3; // per axis: smooth edges
constexpr float kPi = 3.14159265f;

bool InRect(float u, float v, float x0, float y0, float x1, float y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}
bool InCircle(float u, float v, float cx, float cy, float r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}
bool InRing(float u, float v, float cx, float cy, float r0, float r1) {
    const float d = std::hypot(u - cx, v - cy);
    return d >= r0 && d <= r1;
}

// Each shape answers whether a point of its cell (u, v in 0 … 1, v up) is inside.
using Shape = std::function<bool(float, float)>;

// The cup's half-width grows linearly from 0.12 at v = 0.45 to 0.28 at v = 0.85. Each handle is
// the outer half of a ring, cut at the ring's centre line.
bool Trophy(float u, float v) {
    const bool cup = v >= 0.45f && v <= 0.85f && std::abs(u - 0.5f) <= 0.12f + 0.16f * (v - 0.45f) / 0.4f &&
                     (v > 0.6f || InCircle(u, v, 0.5f, 0.6f, 0.2f));
    const bool handles = (InRing(u, v, 0.25f, 0.7f, 0.06f, 0.11f) && u < 0.25f) ||
                         (InRing(u, v, 0.75f, 0.7f, 0.06f, 0.11f) && u > 0.75f);
    const bool stem = InRect(u, v, 0.45f, 0.25f, 0.55f, 0.45f);
    const bool base = InRect(u, v, 0.3f, 0.12f, 0.7f, 0.25f);
    return cup || handles || stem || base;
}
bool Podium(float u, float v) {
    return InRect(u, v, 0.38f, 0.15f, 0.62f, 0.72f) || InRect(u, v, 0.12f, 0.15f, 0.36f, 0.52f) ||
           InRect(u, v, 0.64f, 0.15f, 0.88f, 0.42f);
}
bool Globe(float u, float v) {
    if (!InCircle(u, v, 0.5f, 0.5f, 0.38f)) return false;
    if (!InCircle(u, v, 0.5f, 0.5f, 0.32f)) return true; // the rim
    // Dividing by 0.45 squeezes the ring into an ellipse: it crosses v = 0.5 about 0.13 to 0.16
    // either side of the centre, yet still meets the rim at top and bottom.
    const bool meridian = std::abs(u - 0.5f) < 0.03f || InRing((u - 0.5f) / 0.45f + 0.5f, v, 0.5f, 0.5f, 0.29f, 0.36f);
    const bool parallels = std::abs(v - 0.5f) < 0.03f || std::abs(v - 0.66f) < 0.025f || std::abs(v - 0.34f) < 0.025f;
    return meridian || parallels;
}
bool Tiles(float u, float v) {
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            // Tiles of 0.3 at a step of 0.38 leave a gap of 0.08 and equal margins of 0.16, since
            // 0.54 + 0.3 = 0.84.
            const float x0 = 0.16f + 0.38f * static_cast<float>(i), y0 = 0.16f + 0.38f * static_cast<float>(j);
            if (InRect(u, v, x0, y0, x0 + 0.3f, y0 + 0.3f)) return true;
        }
    return false;
}
bool Flag(float u, float v) {
    if (InRect(u, v, 0.2f, 0.1f, 0.26f, 0.88f)) return true; // the pole
    if (!InRect(u, v, 0.26f, 0.45f, 0.84f, 0.86f)) return false;
    // Four columns by three rows. The point (0.5, 0.5) falls in column 1, row 0; the sum is odd,
    // so it stays empty.
    const int cx = static_cast<int>((u - 0.26f) / 0.145f), cy = static_cast<int>((v - 0.45f) / 0.137f);
    return (cx + cy) % 2 == 0; // chequered
}
bool Riders(float u, float v) {
    // The shoulders are a disc centred near the bottom of the cell and cut flat at v = 0.14. At
    // the scales used below the two bodies overlap into one silhouette while the heads stay apart.
    auto rider = [&](float cx, float scale) {
        return InCircle(u, v, cx, 0.62f * scale + 0.1f, 0.11f * scale) ||
               (InCircle(u, v, cx, 0.12f, 0.26f * scale) && v >= 0.14f && v <= 0.14f + 0.3f * scale);
    };
    return rider(0.36f, 1.f) || rider(0.68f, 0.85f);
}

// An icon's position in the list also picks its cell in the strip, so drawing and cutting must
// walk the same order.
struct Icon {
    const char* name;
    Shape shape;
};

} // namespace

void RegisterMenuIcons() {
    static std::once_flag once;
    // Threads that arrive together wait here until the work is done; if it throws, the flag stays
    // unset and the next call tries again.
    std::call_once(once, [] {
        using namespace MenuIconNames;
        const std::vector<Icon> icons = {{kTrophy, Trophy}, {kPodium, Podium}, {kGlobe, Globe},
                                         {kTiles, Tiles},   {kFlag, Flag},     {kRiders, Riders}};
        const int width = kCell * static_cast<int>(icons.size());
        // Empty pixels are white too, so filtering across an edge blends only the alpha and leaves
        // no dark fringe.
        std::vector<engine::Color32> px(static_cast<std::size_t>(width) * kCell, engine::Color32{255, 255, 255, 0});
        for (std::size_t i = 0; i < icons.size(); ++i)
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x) {
                    int covered = 0;
                    for (int sy = 0; sy < kSamples; ++sy)
                        for (int sx = 0; sx < kSamples; ++sx) {
                            const float u = (x + (sx + 0.5f) / kSamples) / kCell;
                            // v grows with y, so row 0 holds the bottom of the icon.
                            const float v = (y + (sy + 0.5f) / kSamples) / kCell;
                            covered += icons[i].shape(u, v) ? 1 : 0;
                        }
                    // Integer division rounds down: 4 hits of 9 give 1020 / 9 = 113, and all 9
                    // give exactly 255.
                    const auto alpha = static_cast<std::uint8_t>(255 * covered / (kSamples * kSamples));
                    px[static_cast<std::size_t>(y * width) + i * kCell + static_cast<std::size_t>(x)] = {255, 255, 255,
                                                                                                         alpha};
                }
        engine::TexturePtr texture = engine::Texture::FromPixels(
            width, kCell, std::move(px), "MenuIcons", engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp);
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Half a pixel in from each edge so bilinear filtering never reads the neighbour.
            const engine::PixelRect rect{static_cast<float>(i * kCell) + 0.5f, 0.5f, kCell - 1.f, kCell - 1.f};
            engine::Sprites::Register(icons[i].name, engine::Sprite::Create(texture, rect, icons[i].name));
        }
    });
}

} // namespace game::art
