#pragma once
// FrameSignature: a 64-bit digest (FNV-1a) of everything a frame would draw, so the renderer can tell
// a frame identical to the one on screen and leave it there instead of rasterizing it again.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace engine {

class FrameSignature {
public:
    // Mixes `size` bytes into the digest.
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= p[i];
            hash_ *= 0x100000001b3ull;
        }
    }
    // Mixes a plain value (numbers, enums, pointers, padding-free structs of them).
    template <class T> void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&value, sizeof value);
    }
    // Mixes a string with its length, so "ab" + "c" and "a" + "bc" differ.
    void Text(std::string_view text) {
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace engine
