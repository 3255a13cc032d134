#pragma once
// Textures generated in code for the models: facade windows, asphalt with lane marks, crossings,
// ground tiles, ramp chevrons.
#include "engine/graphics/texture.h"

#include <cstdint>

namespace game::art {

// A facade tile: one floor by two window bays, lit and dark panes picked by `seed`.
engine::TexturePtr WindowTexture(std::uint32_t seed);
// A four-lane carriageway across u (edge lines, dashed lane lines, solid centre line), one
// dash per repeat along v.
engine::TexturePtr RoadTexture();
// Plain asphalt.
engine::TexturePtr AsphaltTexture();
// Asphalt with zebra stripes across u.
engine::TexturePtr CrossingTexture();
// Tileable noise in two colours (grass, snow, sand).
engine::TexturePtr GroundTexture(const engine::Color& a, const engine::Color& b, std::uint32_t seed);
// Yellow and black chevrons pointing along v.
engine::TexturePtr ChevronTexture();

} // namespace game::art
