#include "game/art/water_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace game::art {

engine::TexturePtr WaterTexture() {
    // Immutable and shared by every pool (one texture keeps the pools in one instanced draw).
    static const engine::TexturePtr texture = [] {
        constexpr int kSize = 64;
        constexpr float kTwoPi = 6.2831853f;
        std::vector<engine::Color32> px(kSize * kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float u = static_cast<float>(x) / kSize, v = static_cast<float>(y) / kSize;
                // Whole numbers of waves across the tile, so it repeats without a seam.
                const float wave = std::sin(kTwoPi * (2.f * u + 3.f * v)) * 0.5f +
                                   std::sin(kTwoPi * (5.f * u - 2.f * v) + 1.3f) * 0.3f +
                                   std::sin(kTwoPi * (u + 7.f * v) + 0.4f) * 0.2f;
                const float glint = std::pow(std::clamp(wave, 0.f, 1.f), 6.f);
                const float shade = 0.66f + 0.3f * wave + 0.45f * glint;
                const engine::Color c{std::clamp(0.55f * shade + 0.3f * glint, 0.f, 1.f),
                                      std::clamp(0.80f * shade + 0.2f * glint, 0.f, 1.f),
                                      std::clamp(1.00f * shade, 0.f, 1.f), 1.f};
                px[static_cast<std::size_t>(y * kSize + x)] = engine::Color32::FromColor(c);
            }
        return engine::Texture::FromPixels(kSize, kSize, std::move(px), "Water");
    }();
    return texture;
}

} // namespace game::art
