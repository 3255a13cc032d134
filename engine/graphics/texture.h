#pragma once
// Texture: an immutable RGBA picture, bottom row first (uv (0, 0) is the bottom-left pixel, as
// sprite rectangles count). Made from pixels in code or decoded from PNG/JPEG bytes (downloads).
#include "engine/ui/ui_vertex.h" // Color32

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Point: nearest texel. Bilinear: four texels blended; tiled textures take the nearest mip level.
// Trilinear: tiled textures also blend between their two nearest mip levels, for pictures whose
// fine lines (lane marks, stripes) would otherwise show a visible step where the level changes;
// it costs about twice the texture reads, so only such pictures ask for it.
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture;
using TexturePtr = std::shared_ptr<const Texture>;

class Texture {
public:
    // Pictures from outside larger than this on either side are refused rather than decoded.
    static constexpr int kMaxSide = 4096;

    // `pixels` holds width × height colours, bottom row first. Returns nullptr for a size that does
    // not match or lies outside 1 … kMaxSide.
    static TexturePtr FromPixels(int width, int height, std::vector<Color32> pixels, std::string name = {},
                                 FilterMode filter = FilterMode::Bilinear,
                                 TextureWrapMode wrap = TextureWrapMode::Repeat);
    // Encoded pictures from outside larger than this are refused unread.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    // Decodes a PNG or JPEG picture (recognised by its signature; every other format is refused
    // before decoding). Bad, truncated or oversized data gives nullptr with a one-line reason in
    // `whyNot`; it never crashes.
    static TexturePtr FromBytes(std::span<const std::uint8_t> bytes, std::string* whyNot = nullptr,
                                std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    // x from the left, y from the bottom; asserts the pixel is inside.
    Color32 GetPixel(int x, int y) const;
    FilterMode filterMode() const { return filter_; }
    TextureWrapMode wrapMode() const { return wrap_; }
    // Tiled (repeating, filtered) textures are drawn from a chain of halved copies, so that far
    // tiles are averaged instead of shimmering; pictures on the interface are drawn 1:1 without.
    bool mipmapped() const { return wrap_ == TextureWrapMode::Repeat && filter_ != FilterMode::Point; }
    // The length of a full mip chain for a picture of that size, down to one pixel.
    static int MipLevelCount(int width, int height);
    // True when some pixel is not fully opaque (the renderer blends such textures).
    bool hasAlpha() const { return hasAlpha_; }
    // Unique per texture for the life of the process (the renderer's cache key).
    std::uint64_t id() const { return id_; }

    Texture(int width, int height, std::vector<Color32> pixels, std::string name, FilterMode filter,
            TextureWrapMode wrap); // use FromPixels

private:
    int width_;
    int height_;
    std::vector<Color32> pixels_;
    std::string name_;
    FilterMode filter_;
    TextureWrapMode wrap_;
    bool hasAlpha_ = false;
    std::uint64_t id_;
};

} // namespace engine
