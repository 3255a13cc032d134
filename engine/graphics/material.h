#pragma once
// Material: how a mesh renderer colours its mesh — a colour (alpha below 1 blends), a main texture
// with tiling, and an emission that shines regardless of sun and shadow (lamps, signal lights).
#include "engine/graphics/texture.h"
#include "engine/math/math_types.h"

namespace engine {

struct Material {
    Color color = Colors::white;
    TexturePtr mainTexture; // none: plain colour
    Vector2 mainTextureScale{1.f, 1.f};
    Vector2 mainTextureOffset{0.f, 0.f};
    Color emission = Colors::black; // added after lighting; black adds nothing

    bool transparent() const { return color.a < 0.999f || (mainTexture && mainTexture->hasAlpha()); }
};

} // namespace engine
