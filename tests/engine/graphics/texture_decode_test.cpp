// Pictures from outside reach the decoder only when they are PNG or JPEG by signature and
// within the size limits; everything else is refused with a reason before any decoding.
#include "engine/graphics/texture.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A w × h picture encoded by stb's writer: PNG, or JPEG when `jpeg`.
Bytes Encoded(int w, int h, bool jpeg) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3));
    for (std::size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = static_cast<std::uint8_t>(i * 7);
    Bytes out;
    auto sink = [](void* context, void* data, int size) {
        auto* bytes = static_cast<Bytes*>(context);
        bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
    };
    if (jpeg)
        stbi_write_jpg_to_func(sink, &out, w, h, 3, rgb.data(), 90);
    else
        stbi_write_png_to_func(sink, &out, w, h, 3, rgb.data(), w * 3);
    return out;
}

std::string WhyRefused(const Bytes& bytes) {
    std::string why;
    const engine::TexturePtr texture = engine::Texture::FromBytes(bytes, &why);
    return texture ? std::string("(decoded)") : why;
}

TEST(TextureDecode, PngAndJpegPicturesDecodeAtTheirSize) {
    for (bool jpeg : {false, true}) {
        std::string why;
        const engine::TexturePtr texture = engine::Texture::FromBytes(Encoded(5, 3, jpeg), &why);
        ASSERT_NE(texture, nullptr) << (jpeg ? "jpeg: " : "png: ") << why;
        EXPECT_EQ(texture->width(), 5);
        EXPECT_EQ(texture->height(), 3);
    }
}

TEST(TextureDecode, OtherFormatsAreRefusedBeforeDecoding) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        // The 13-byte PGM that made the decoder read past its buffer.
        {"PGM", FromText(std::string("P5 3 1 551 ") + '\x07' + "\n")},
        {"PPM", FromText("P6\n1 1\n255\n\x01\x02\x03")},
        {"BMP", FromText("BM\x3a\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0")},
        {"GIF", FromText("GIF89a\x01\0\x01\0\0\0\0")},
        {"HDR", FromText("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 1 +X 1\n")},
        {"PSD", FromText("8BPS\0\x01")},
        {"TGA (no signature)", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 1, 2, 3}},
        {"text", FromText("<html>not found</html>")},
        {"half a PNG signature", Bytes{0x89, 'P', 'N', 'G'}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WhyRefused(c.bytes), "not a PNG or JPEG picture") << c.what;
    EXPECT_EQ(WhyRefused({}), "no picture data");
}

TEST(TextureDecode, OversizedOrDamagedPicturesAreRefusedWithAReason) {
    Bytes huge = Encoded(2, 2, false);
    huge.resize(engine::Texture::kMaxBytes + 1);
    EXPECT_EQ(WhyRefused(huge), "picture data larger than 16 MiB");

    // A PNG whose header claims 5000 pixels on a side: refused before any allocation.
    Bytes wide = Encoded(2, 2, false);
    wide[16] = 0, wide[17] = 0, wide[18] = 0x13, wide[19] = 0x88; // IHDR width = 5000
    EXPECT_EQ(WhyRefused(wide), "picture larger than 4096 pixels on a side");

    for (bool jpeg : {false, true}) {
        Bytes cut = Encoded(16, 16, jpeg);
        cut.resize(cut.size() / 2);
        const std::string why = WhyRefused(cut);
        EXPECT_TRUE(why == "picture data is damaged" || why == "picture header is damaged")
            << (jpeg ? "jpeg: " : "png: ") << why;
    }
}

} // namespace
