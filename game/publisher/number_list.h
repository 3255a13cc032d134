#pragma once
// Number reading for the publisher documents: decimal integers and lists of decimal numbers joined
// by one separator ("1_0_1_1_0_1", "3 5"). A piece that does not parse spoils the whole list.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

// A decimal integer with an optional sign and nothing else; nullopt for empty text, other
// characters or a value outside 32 bits.
std::optional<std::int32_t> ParseDecimalInt(std::string_view text);
// A finite decimal number ("3", "-2", "0.5"); nullopt otherwise.
std::optional<float> ParseDecimalNumber(std::string_view text);
// The text split at every `separator`, each piece a decimal number. nullopt when a piece is empty
// (two separators in a row, one at either end) or does not parse, or when there are fewer than
// `minimum` pieces.
std::optional<std::vector<float>> ParseNumberList(std::string_view text, char separator, std::size_t minimum);

} // namespace game
