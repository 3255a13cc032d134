/*
 * Paints small facade, road, ground and chevron tiles pixel by pixel into arrays and turns them
 * into engine textures. Each public function hands a painting lambda to Cached, which runs it on
 * the first request for a key and afterwards returns the stored texture. Variation comes from a
 * hash of pixel coordinates and a seed instead of a random generator, so a tile comes out the same
 * whatever the order of calls. The road and crossing paint their marks over a shared asphalt base,
 * so that base must be laid first.
 */
#include "game/art/texture_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace game::art {

namespace {
using engine::Color32;

// Mixes the bits with shifts and wrapping unsigned multiplications, so neighbouring inputs give
// unrelated outputs. Zero maps to zero.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
// Keeps the low 16 bits of the hash and divides by 65535, so both 0 and 1 can occur. The same
// three inputs always give the same value.
float Noise01(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    return static_cast<float>(Hash(a * 73856093U ^ b * 19349663U ^ seed * 83492791U) & 0xffffU) / 65535.f;
}
Color32 C(float r, float g, float b, float a = 1.f) { return Color32::FromColor({r, g, b, a}); }

// Textures are immutable; one copy per kind serves every engine of the process.
template <class F> engine::TexturePtr Cached(const std::string& key, F make) {
    static std::mutex mutex; // scene preparation may ask from its worker thread
    static std::map<std::string, engine::TexturePtr> cache;
    // Held while make() runs too, so a second thread asking for the same key waits instead of
    // painting it again. make() must not re-enter the same instantiation, which would lock this
    // mutex twice.
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    engine::TexturePtr t = make();
    cache.emplace(key, t);
    return t;
}

// Overwrites all of `px`, which must already hold w * h pixels. Grey runs from 0.20 to 0.25, with
// blue 5% higher.
void Asphalt(std::vector<Color32>& px, int w, int h, std::uint32_t seed) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float n = 0.20f + 0.05f * Noise01(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
            px[static_cast<std::size_t>(y * w + x)] = C(n, n, n * 1.05f);
        }
}

// Painted lines blur in steps where the mip level changes unless the levels are blended.
constexpr auto kMarkings = engine::FilterMode::Trilinear;
} // namespace

engine::TexturePtr WindowTexture(std::uint32_t seed) {
    // Seeds are folded to eight variants: 11 and 3 share the key "windows3". The painting uses the
    // same remainder, so the result doesn't depend on which seed came first.
    return Cached("windows" + std::to_string(seed % 8), [seed] {
        constexpr int w = 64, h = 32;
        std::vector<Color32> px(w * h, C(1.f, 1.f, 1.f)); // wall: white, tinted by the material colour
        for (int bay = 0; bay < 2; ++bay) {
            const bool lit = Noise01(static_cast<std::uint32_t>(bay), seed % 8, 7) > 0.6f;
            for (int y = 8; y < 26; ++y)
                for (int x = bay * 32 + 6; x < bay * 32 + 26; ++x) {
                    // A one-pixel cross at the bay's column 16 and at row 17 divides the pane;
                    // it's tested before `lit`, so it shows on lit and dark panes alike.
                    const bool frame = x == bay * 32 + 16 || y == 17;
                    const float shine = static_cast<float>(y - 8) / 18.f * 0.15f;
                    px[static_cast<std::size_t>(y * w + x)] = frame ? C(0.55f, 0.55f, 0.58f)
                                                              : lit ? C(0.98f, 0.88f, 0.55f)
                                                                    : C(0.20f + shine, 0.28f + shine, 0.38f + shine);
                }
        }
        return engine::Texture::FromPixels(w, h, std::move(px), "Windows");
    });
}

engine::TexturePtr RoadTexture() {
    return Cached("road", [] {
        // Across u: edge lines, dashed lane lines at a quarter and three quarters, a solid
        // yellow centre line; along v one dash per repeat.
        constexpr int w = 128, h = 64;
        std::vector<Color32> px(w * h);
        Asphalt(px, w, h, 3);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const bool edge = (x >= 3 && x < 6) || (x >= w - 6 && x < w - 3);
                // Painted for 36 of the 64 rows, leaving a gap of 28 before the next repeat.
                const bool dash = ((x >= 31 && x < 34) || (x >= 94 && x < 97)) && y < 36;
                const bool centre = x >= 62 && x < 66;
                Color32& p = px[static_cast<std::size_t>(y * w + x)];
                if (edge || dash) p = C(0.92f, 0.92f, 0.88f);
                if (centre) p = C(0.95f, 0.78f, 0.15f);
            }
        return engine::Texture::FromPixels(w, h, std::move(px), "Road", kMarkings);
    });
}

engine::TexturePtr AsphaltTexture() {
    return Cached("asphalt", [] {
        constexpr int w = 64, h = 64;
        std::vector<Color32> px(w * h);
        Asphalt(px, w, h, 9);
        return engine::Texture::FromPixels(w, h, std::move(px), "Asphalt");
    });
}

engine::TexturePtr CrossingTexture() {
    return Cached("crossing", [] {
        constexpr int w = 64, h = 64;
        std::vector<Color32> px(w * h);
        Asphalt(px, w, h, 5);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if ((x / 6) % 2 == 0 && x > 2 && x < w - 3)
                    px[static_cast<std::size_t>(y * w + x)] = C(0.93f, 0.93f, 0.9f);
        return engine::Texture::FromPixels(w, h, std::move(px), "Crossing", kMarkings);
    });
}

engine::TexturePtr GroundTexture(const engine::Color& a, const engine::Color& b, std::uint32_t seed) {
    char key[96];
    // Colours that agree to three decimals share one tile, the one painted for the first caller.
    std::snprintf(key, sizeof key, "ground%.3f,%.3f,%.3f/%.3f,%.3f,%.3f/%u", a.r, a.g, a.b, b.r, b.g, b.b, seed);
    return Cached(key, [a, b, seed] {
        constexpr int w = 64, h = 64;
        std::vector<Color32> px(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Two octaves of tileable value noise: coarse patches and fine grain.
                const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
                // One value per 8 by 8 pixel block; the fine layer takes the next seed so the two
                // don't correlate.
                const float coarse = Noise01((ux / 8) % 8, (uy / 8) % 8, seed);
                const float fine = Noise01(ux, uy, seed + 1);
                // Weights add up to 1: coarse 0.5 and fine 1.0 give 0.7, which is 70% of the way
                // from `a` to `b`.
                const float t = std::clamp(coarse * 0.6f + fine * 0.4f, 0.f, 1.f);
                px[static_cast<std::size_t>(y * w + x)] =
                    Color32::FromColor({a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f});
            }
        return engine::Texture::FromPixels(w, h, std::move(px), "Ground");
    });
}

engine::TexturePtr ChevronTexture() {
    return Cached("chevron", [] {
        constexpr int w = 32, h = 32;
        std::vector<Color32> px(w * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Distance from the middle column delays each band, bending it into a V. At y = 0,
                // x = 16 gives band 0 and x = 8 gives band 1. Colours repeat every 16 rows, so the
                // 32-row tile joins without a seam.
                const int band = (y + std::abs(x - w / 2)) / 8;
                px[static_cast<std::size_t>(y * w + x)] = band % 2 ? C(0.1f, 0.1f, 0.1f) : C(0.98f, 0.78f, 0.1f);
            }
        return engine::Texture::FromPixels(w, h, std::move(px), "Chevrons", kMarkings);
    });
}

} // namespace game::art
