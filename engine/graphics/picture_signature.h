#pragma once
// What the texture loader checks in encoded pictures from outside before the decoder sees them:
// the format by its signature (the game uses PNG and JPEG only), in a JPEG the Huffman tables,
// whose oversized symbol counts the decoder would write past its tables, and in a PNG the chunk
// lengths and an empty first data chunk, which the decoder copies into a table it never made.
#include <cstdint>
#include <span>

namespace engine::picture {

enum class Format { unknown, png, jpeg };

// PNG by its eight-byte signature, JPEG by its start-of-image marker; anything else is unknown.
Format FormatOf(std::span<const std::uint8_t> bytes);
// Walks a JPEG's marker segments (between scans too, where progressive pictures carry tables):
// false when a segment runs past the data or a Huffman table names more than 256 symbols.
bool JpegTablesSound(std::span<const std::uint8_t> bytes);
// Walks a PNG's chunks: false when one (its crc included) runs past the data or the first data
// chunk is empty.
bool PngChunksSound(std::span<const std::uint8_t> bytes);

} // namespace engine::picture
