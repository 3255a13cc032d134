/*
 * Creates immutable textures from ready pixels or from encoded picture bytes. FromBytes runs its
 * checks from cheapest to dearest: byte count, signature, segment structure, header size, and only
 * then the full decode. Either way the constructor takes over the pixels, notes whether any is
 * translucent and draws a fresh id.
 */
#include "engine/graphics/texture.h"

#include "engine/graphics/picture_signature.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstring>

namespace engine {

namespace {
// Atomic so that textures created on different threads still get distinct ids.
std::atomic<std::uint64_t> nextTextureId{1};

bool SideOk(int side) { return side >= 1 && side <= Texture::kMaxSide; }
} // namespace

Texture::Texture(int width, int height, std::vector<Color32> pixels, std::string name, FilterMode filter,
                 TextureWrapMode wrap)
    : width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)), filter_(filter), wrap_(wrap),
      id_(nextTextureId++) {
    // The assert is gone in builds with NDEBUG, so code that calls the constructor directly must
    // match the pixel count to the size itself; FromPixels tests it beforehand.
    assert(pixels_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    for (const Color32& c : pixels_)
        if (c.a != 255) {
            hasAlpha_ = true;
            break;
        }
}

TexturePtr Texture::FromPixels(int width, int height, std::vector<Color32> pixels, std::string name, FilterMode filter,
                               TextureWrapMode wrap) {
    // The sides are checked before they are multiplied, so a negative one is never converted to a
    // huge unsigned count.
    if (!SideOk(width) || !SideOk(height)) return nullptr;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return nullptr;
    return std::make_shared<const Texture>(width, height, std::move(pixels), std::move(name), filter, wrap);
}

TexturePtr Texture::FromBytes(std::span<const std::uint8_t> bytes, std::string* whyNot, std::string name) {
    // Every refusal leaves through here; the reason is written only if the caller passed a string,
    // which stays untouched on success.
    auto fail = [&](const char* reason) -> TexturePtr {
        if (whyNot) *whyNot = reason;
        return nullptr;
    };
    if (bytes.empty()) return fail("no picture data");
    if (bytes.size() > kMaxBytes) return fail("picture data larger than 16 MiB");
    // The game uses PNG and JPEG only; the decoder knows more formats, whose readers are not ours
    // to trust with data from outside, so nothing else ever reaches it.
    const picture::Format format = picture::FormatOf(bytes);
    if (format == picture::Format::unknown) return fail("not a PNG or JPEG picture");
    const bool sound =
        format == picture::Format::jpeg ? picture::JpegTablesSound(bytes) : picture::PngChunksSound(bytes);
    if (!sound) return fail("picture data is damaged");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The size limit above keeps this conversion to int from overflowing.
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // Read the header first so a hostile size never gets as far as an allocation.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) return fail("picture header is damaged");
    if (!SideOk(w) || !SideOk(h)) return fail("picture larger than 4096 pixels on a side");
    const int headerWidth = w, headerHeight = h;
    // The final 4 asks for RGBA whatever the file holds, so each decoded pixel takes four bytes;
    // `channels` still reports the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!decoded) return fail("picture data is damaged");
    // The side limit was applied to the header's size, so a decode that reports another size is
    // refused, after freeing its buffer.
    if (w != headerWidth || h != headerHeight) {
        stbi_image_free(decoded);
        return fail("picture data is damaged");
    }
    std::vector<Color32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Files store the top row first; textures keep the bottom row first.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    // With h = 3, file row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w)],
                    decoded + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    stbi_image_free(decoded);
    // Clamp makes mipmapped() false, so decoded pictures are drawn without a mip chain.
    return std::make_shared<const Texture>(w, h, std::move(pixels), std::move(name), FilterMode::Bilinear,
                                           TextureWrapMode::Clamp);
}

int Texture::MipLevelCount(int width, int height) {
    int levels = 1;
    // Only the longer side counts, and halving rounds down: 256×64 gives 9 levels, and a side of 5
    // goes 5, 2, 1 for 3 levels.
    for (int side = std::max(width, height); side > 1; side /= 2)
        ++levels;
    return levels;
}

Color32 Texture::GetPixel(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_);
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

} // namespace engine
