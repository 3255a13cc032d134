#pragma once
// Recognises the picture formats the game accepts from outside by their first bytes, so that an
// error page or any other body is never handed to the picture decoder.
#include <cstdint>
#include <span>

namespace engine {

enum class PictureFormat { None, Png, Jpeg };

// The format the bytes announce, or None.
PictureFormat SniffPictureFormat(std::span<const std::uint8_t> bytes);

} // namespace engine
