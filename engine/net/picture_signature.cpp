/*
 * Compares the start of a body with the PNG and JPEG signatures. Each length test comes before its
 * comparison, so an empty or short body gives None instead of being read past its end.
 */
#include "engine/net/picture_signature.h"

#include <algorithm>
#include <array>

namespace engine {

PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
    if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin())) return PictureFormat::Png;
    if (bytes.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), bytes.begin()))
        return PictureFormat::Jpeg;
    return PictureFormat::None;
}

} // namespace engine
