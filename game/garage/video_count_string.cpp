/*
 * Reads and replaces single digits of the video-count string, falling back on the default's digit
 * where the string has no usable one. Both functions work on the string they are given; storing
 * the result is left to the caller.
 */
#include "game/garage/video_count_string.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace game::VideoCountString {

namespace {

int DefaultDigit(int index) {
    const std::string_view fallback = kDefault;
    // A slot past the default's end reads 0, so it needs no videos.
    if (index < 0 || static_cast<std::size_t>(index) >= fallback.size()) return 0;
    return fallback[static_cast<std::size_t>(index)] - '0';
}

} // namespace

int Digit(const std::string& counts, int index) {
    if (index < 0) return 0;
    const auto i = static_cast<std::size_t>(index);
    if (i >= counts.size() || counts[i] < '0' || counts[i] > '9') return DefaultDigit(index);
    return counts[i] - '0';
}

std::string WithDigit(std::string counts, int index, int digit) {
    assert(index >= 0 && digit >= 0 && digit <= 9);
    const auto i = static_cast<std::size_t>(index);
    // Given "02" and index 3, the string first grows with the default's digits from slot 2 on,
    // then slot 3 is replaced.
    const std::size_t length = std::max(i + 1, std::string_view(kDefault).size());
    while (counts.size() < length)
        counts.push_back(static_cast<char>('0' + DefaultDigit(static_cast<int>(counts.size()))));
    counts[i] = static_cast<char>('0' + std::clamp(digit, 0, 9));
    return counts;
}

} // namespace game::VideoCountString
