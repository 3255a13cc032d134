/*
 * Makes immutable sprites from a texture and a pixel rectangle, and keeps a process-wide table of
 * them by name. Both Create overloads end in the constructor, which checks nothing itself. The
 * table is reached through Register and Find, which hold one mutex for the whole access.
 */
#include "engine/graphics/sprite.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {

Sprite::Sprite(TexturePtr texture, PixelRect rect, std::string name)
    : texture_(std::move(texture)), rect_(rect), name_(std::move(name)) {}

SpritePtr Sprite::Create(TexturePtr texture, std::string name) {
    if (!texture) return nullptr;
    const PixelRect whole{0.f, 0.f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return std::make_shared<const Sprite>(std::move(texture), whole, std::move(name));
}

SpritePtr Sprite::Create(TexturePtr texture, PixelRect rect, std::string name) {
    if (!texture) return nullptr;
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // The origin is clamped first because the size limits depend on it: on a texture 100 wide, x
    // 80 with width 50 becomes width 20, and x 120 becomes x 100 with width 0.
    rect.x = std::clamp(rect.x, 0.f, w);
    rect.y = std::clamp(rect.y, 0.f, h);
    rect.width = std::clamp(rect.width, 0.f, w - rect.x);
    rect.height = std::clamp(rect.height, 0.f, h - rect.y);
    return std::make_shared<const Sprite>(std::move(texture), rect, std::move(name));
}

Vector4 Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

namespace Sprites {
namespace {
struct Library {
    std::mutex mutex; // scene preparation may register from its worker thread
    // The transparent comparator lets Find search by string_view without building a string.
    std::map<std::string, SpritePtr, std::less<>> byName;
};
Library& TheLibrary() {
    static Library library;
    return library;
}
} // namespace

void Register(const std::string& name, SpritePtr sprite) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    lib.byName[name] = std::move(sprite);
}

SpritePtr Find(std::string_view name) {
    Library& lib = TheLibrary();
    std::lock_guard lock(lib.mutex);
    auto it = lib.byName.find(name);
    // The pointer is copied under the lock, so a sprite replaced later stays alive for whoever
    // found it.
    return it == lib.byName.end() ? nullptr : it->second;
}
} // namespace Sprites

} // namespace engine
