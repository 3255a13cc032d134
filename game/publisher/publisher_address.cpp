/*
 * Decides which addresses from a document may be used and completes the relative ones.
 * ResolveHostAddress tests in stages: forbidden characters first, then full web addresses, then
 * other schemes and absolute paths, and last the path segments. An empty result means refusal.
 */
#include "game/publisher/publisher_address.h"

namespace game {

namespace {

bool HasUnsafeCharacter(std::string_view text) {
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // count as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f || c == ' ' || c == '\\') return true;
    return false;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A colon counts only after a leading letter and scheme characters: "mailto:x" has a scheme,
// "a/b:c" does not because of the slash.
bool HasScheme(std::string_view address) {
    const std::size_t colon = address.find(':');
    if (colon == address.npos || colon == 0) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = address[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return false;
    }
    return true;
}

} // namespace

bool IsWebAddress(std::string_view address) {
    if (HasUnsafeCharacter(address)) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (StartsWithNoCase(address, scheme) && address.size() > scheme.size()) return true;
    return false;
}

std::string ResolveHostAddress(std::string_view hostBase, std::string_view address) {
    if (address.empty() || HasUnsafeCharacter(address)) return {};
    if (IsWebAddress(address)) return std::string(address);
    if (HasScheme(address) || address.front() == '/') return {};
    // Compares whole segments: "pics/../a.png" is refused at its second one, while "a..b.png"
    // passes.
    for (std::size_t start = 0; start <= address.size();) {
        const std::size_t slash = address.find('/', start);
        if (address.substr(start, slash == address.npos ? address.npos : slash - start) == "..") return {};
        if (slash == address.npos) break;
        start = slash + 1;
    }
    return std::string(hostBase) + std::string(address);
}

} // namespace game
