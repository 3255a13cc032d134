// Every picture the fuzzer once found to upset the decoder (kept in fuzz/findings/picture/) is
// refused before decoding; under the sanitizers this also shows no read or write out of bounds.
#include "engine/graphics/texture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(PictureFuzzFindings, EachFoundPictureIsRefusedAsDamaged) {
    const std::filesystem::path dir = HERODRIVE_SOURCE_DIR "/fuzz/findings/picture";
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        std::string why;
        EXPECT_EQ(engine::Texture::FromBytes(bytes, &why), nullptr) << entry.path().filename();
        EXPECT_EQ(why, "picture data is damaged") << entry.path().filename();
        ++seen;
    }
    EXPECT_GE(seen, 3) << "the findings folder lost its pictures";
}

} // namespace
