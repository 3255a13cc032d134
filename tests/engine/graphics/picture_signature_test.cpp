// The checks made on an encoded picture before the decoder sees it, on hand-made segments.
#include "engine/graphics/picture_signature.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::picture::JpegTablesSound;

// SOI, then one DHT segment holding a table of class/id `table` with `counts`, then an SOS of one
// component naming DC table `dc` and AC table `ac` over spectral range 0 … 63, then EOI.
Bytes Jpeg(std::uint8_t table, const std::vector<std::uint8_t>& counts, std::uint8_t dc, std::uint8_t ac) {
    Bytes b = {0xff, 0xd8};
    std::size_t symbols = 0;
    for (std::uint8_t c : counts)
        symbols += c;
    const std::size_t length = 2 + 1 + 16 + symbols;
    b.insert(b.end(), {0xff, 0xc4, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length), table});
    for (std::size_t i = 0; i < 16; ++i)
        b.push_back(i < counts.size() ? counts[i] : 0);
    b.insert(b.end(), symbols, 0x01);
    b.insert(b.end(), {0xff, 0xda, 0x00, 0x08, 0x01, 0x01, static_cast<std::uint8_t>(dc << 4 | ac), 0x00, 0x3f, 0x00});
    b.insert(b.end(), {0x12, 0xff, 0x00, 0x34, 0xff, 0xd9});
    return b;
}

TEST(PictureSignature, JpegHuffmanTablesAndTheScansThatUseThem) {
    Bytes both = Jpeg(0x00, {1, 1}, 0, 0);
    // A second table (AC 0) in its own segment before the scan.
    const Bytes ac = {0xff, 0xc4, 0x00, 0x14, 0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02};
    both.insert(both.begin() + 2, ac.begin(), ac.end());
    EXPECT_TRUE(JpegTablesSound(both));
    EXPECT_FALSE(JpegTablesSound(Jpeg(0x00, {1, 1}, 0, 0))) << "the scan names AC table 0, never defined";
    EXPECT_FALSE(JpegTablesSound(Jpeg(0x00, std::vector<std::uint8_t>(16, 17), 0, 0))) << "272 symbols";
    EXPECT_FALSE(JpegTablesSound(Jpeg(0x25, {1}, 0, 0))) << "class 2 does not exist";
    Bytes cut = Jpeg(0x00, {1, 1}, 0, 0);
    cut[4] = 0x7f; // the table segment claims to run far past the data
    EXPECT_FALSE(JpegTablesSound(cut));
}

TEST(PictureSignature, PngChunksMustFitAndTheFirstDataChunkHoldData) {
    const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [](const char* type, std::uint32_t length) {
        Bytes c = {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                   static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)};
        for (int i = 0; i < 4; ++i)
            c.push_back(static_cast<std::uint8_t>(type[i]));
        c.resize(c.size() + length + 4, 0); // data and crc
        return c;
    };
    auto png = [&](std::vector<Bytes> chunks) {
        Bytes b = signature;
        for (const Bytes& c : chunks)
            b.insert(b.end(), c.begin(), c.end());
        return b;
    };
    EXPECT_TRUE(engine::picture::PngChunksSound(png({chunk("IHDR", 13), chunk("IDAT", 5), chunk("IEND", 0)})));
    EXPECT_TRUE(engine::picture::PngChunksSound(png({chunk("IHDR", 13), chunk("IDAT", 5), chunk("IDAT", 0)})));
    EXPECT_FALSE(engine::picture::PngChunksSound(png({chunk("IHDR", 13), chunk("IDAT", 0), chunk("IEND", 0)})));
    Bytes noCrc = png({chunk("IHDR", 13), chunk("IDAT", 0)});
    noCrc.resize(noCrc.size() - 4); // the empty data chunk without its crc: still refused
    EXPECT_FALSE(engine::picture::PngChunksSound(noCrc));
    Bytes cut = png({chunk("IHDR", 13), chunk("IDAT", 5)});
    cut[8 + 25 + 3] = 0xff; // the data chunk claims 255 bytes
    EXPECT_FALSE(engine::picture::PngChunksSound(cut));
}

} // namespace
