#include "engine/graphics/picture_signature.h"

#include <cstddef>
#include <cstring>

namespace engine::picture {

namespace {
constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Markers that stand alone, without a length: start and end of image, restarts, TEM.
bool StandsAlone(std::uint8_t marker) {
    return marker == 0xd8 || marker == 0xd9 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7);
}

// Which Huffman tables the picture has defined so far: bit (class * 4 + id).
using TableSet = unsigned;

// A DHT segment's body: tables of one class/id byte, sixteen counts and that many symbols.
bool HuffmanSegmentSound(std::span<const std::uint8_t> body, TableSet& defined) {
    std::size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 17) return false;
        const unsigned tableClass = body[at] >> 4, id = body[at] & 15;
        if (tableClass > 1 || id > 3) return false;
        defined |= 1u << (tableClass * 4 + id);
        std::size_t symbols = 0;
        for (std::size_t i = 1; i <= 16; ++i)
            symbols += body[at + i];
        if (symbols > 256) return false;
        at += 17;
        if (body.size() - at < symbols) return false;
        at += symbols;
    }
    return true;
}
// A scan header (SOS body) may only name tables defined before it: the decoder would look its
// codes up in an empty table and read far outside it. A scan of DC coefficients (spectral start
// 0) needs its DC tables; one reaching AC coefficients (spectral end above 0) its AC tables.
bool ScanTablesDefined(std::span<const std::uint8_t> body, TableSet defined) {
    if (body.empty()) return false;
    const std::size_t components = body[0];
    if (body.size() < 1 + 2 * components + 3) return false;
    const std::uint8_t spectralStart = body[1 + 2 * components], spectralEnd = body[2 + 2 * components];
    for (std::size_t i = 0; i < components; ++i) {
        const unsigned dc = body[2 + 2 * i] >> 4, ac = body[2 + 2 * i] & 15;
        if (spectralStart == 0 && (dc > 3 || !(defined & (1u << dc)))) return false;
        if (spectralEnd > 0 && (ac > 3 || !(defined & (1u << (4 + ac))))) return false;
    }
    return true;
}
} // namespace

Format FormatOf(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= sizeof kPngSignature && std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
        return Format::png;
    if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return Format::jpeg;
    return Format::unknown;
}

bool JpegTablesSound(std::span<const std::uint8_t> bytes) {
    std::size_t at = 2; // past the start-of-image marker
    TableSet tables = 0;
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xff) { // entropy-coded data of a scan: skip to the next marker
            ++at;
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0x00 || marker == 0xff) { // a stuffed data byte, or fill before a marker
            at += marker == 0x00 ? 2 : 1;
            continue;
        }
        at += 2;
        if (marker == 0xd9) return true; // end of image
        if (StandsAlone(marker)) continue;
        if (bytes.size() - at < 2) return false;
        const std::size_t length = static_cast<std::size_t>(bytes[at]) << 8 | bytes[at + 1];
        if (length < 2 || bytes.size() - at < length) return false;
        const std::span<const std::uint8_t> body = bytes.subspan(at + 2, length - 2);
        if (marker == 0xc4 && !HuffmanSegmentSound(body, tables)) return false;
        if (marker == 0xda && !ScanTablesDefined(body, tables)) return false;
        at += length;
    }
    return true; // a picture cut short is the decoder's to refuse; its tables so far are sound
}

bool PngChunksSound(std::span<const std::uint8_t> bytes) {
    std::size_t at = sizeof kPngSignature;
    bool data = false;
    while (bytes.size() - at >= 8) { // a chunk's length and type; its data and crc must follow
        const std::size_t length = static_cast<std::size_t>(bytes[at]) << 24 |
                                   static_cast<std::size_t>(bytes[at + 1]) << 16 |
                                   static_cast<std::size_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (bytes.size() - at < 12 || bytes.size() - at - 12 < length) return false;
        const bool idat = std::memcmp(&bytes[at + 4], "IDAT", 4) == 0;
        if (idat && length == 0 && !data) return false;
        data = data || (idat && length > 0);
        if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return true; // a few bytes past the last chunk are the decoder's to refuse
}

} // namespace engine::picture
