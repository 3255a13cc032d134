/*
 * Turns document text into numbers with from_chars, which does not depend on the locale. Each
 * parser demands that the whole text is consumed, and the list parser applies the single-number
 * parser to every piece.
 */
#include "game/publisher/number_list.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {
// from_chars takes a leading '-' but not '+'; the documents may carry either.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5". "+-5" and a lone "+" are left as they are, so from_chars rejects them.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    return text;
}
} // namespace

std::optional<std::int32_t> ParseDecimalInt(std::string_view text) {
    text = WithoutPlus(text);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // The end check refuses trailing characters: "12a" parses as 12 but stops at the 'a'.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseDecimalNumber(std::string_view text) {
    text = WithoutPlus(text);
    float value = 0.f;
    // The fixed format takes no exponent, so "1e3" stops at the 'e' and is refused. The isfinite
    // test is needed because from_chars accepts "inf" and "nan".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::vector<float>> ParseNumberList(std::string_view text, char separator, std::size_t minimum) {
    std::vector<float> numbers;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        const auto number = ParseDecimalNumber(text.substr(start, at == text.npos ? text.npos : at - start));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (at == text.npos) break;
        // After a trailing separator start equals the text size, so the next piece is empty and
        // spoils the list.
        start = at + 1;
    }
    if (numbers.size() < minimum) return std::nullopt;
    return numbers;
}

} // namespace game
