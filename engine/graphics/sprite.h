#pragma once
// Sprite: a rectangle of a texture, what interface images draw. An Image carries it in its
// SpriteRef: `texture` holds the Sprite itself (Sprite::Handle), or `name` names one in the
// sprite library (Sprites::Register) when the handle is empty.
#include "engine/graphics/texture.h"
#include "engine/math/math_types.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A rectangle in texture pixels, measured from the bottom-left corner.
struct PixelRect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    bool operator==(const PixelRect&) const = default;
};

class Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

class Sprite {
public:
    // The whole texture. nullptr texture gives nullptr.
    static SpritePtr Create(TexturePtr texture, std::string name = {});
    // A part of the texture, clamped to it.
    static SpritePtr Create(TexturePtr texture, PixelRect rect, std::string name = {});
    // The opaque handle an interface SpriteRef carries, and back (nullptr for an empty handle).
    static std::shared_ptr<const void> Handle(SpritePtr sprite) { return sprite; }
    static const Sprite* FromHandle(const std::shared_ptr<const void>& handle) {
        return static_cast<const Sprite*>(handle.get());
    }

    const TexturePtr& texture() const { return texture_; }
    const PixelRect& rect() const { return rect_; }
    const std::string& name() const { return name_; }
    // The rectangle in texture coordinates: uMin, vMin, uMax, vMax.
    Vector4 uvRect() const;

    Sprite(TexturePtr texture, PixelRect rect, std::string name); // use Create

private:
    TexturePtr texture_;
    PixelRect rect_;
    std::string name_;
};

// The sprite library: generated sprites by name, for images that name theirs.
namespace Sprites {
// Registers (or replaces) a sprite for every engine of this process.
void Register(const std::string& name, SpritePtr sprite);
// The sprite registered under `name`, or nullptr.
SpritePtr Find(std::string_view name);
} // namespace Sprites

} // namespace engine
