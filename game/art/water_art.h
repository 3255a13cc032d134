#pragma once
// The look of water: a seamless ripple texture, tinted by the material colour of the pool.
#include "engine/graphics/texture.h"

namespace game::art {

// A tileable pattern of soft blue ripples with light glints; scroll it to make the surface move.
engine::TexturePtr WaterTexture();

} // namespace game::art
