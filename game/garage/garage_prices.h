#pragma once
// Prices per garage slot, as the pages' design-time lists hold them.
#include <cstdint>
#include <limits>
#include <vector>

namespace game {

// The price of `slot`; a slot the list does not cover can never be reached, so a short list
// never hands out a free unlock.
inline std::int32_t PriceAt(const std::vector<std::int32_t>& prices, int slot) {
    if (slot < 0 || slot >= static_cast<int>(prices.size())) return std::numeric_limits<std::int32_t>::max();
    return prices[static_cast<std::size_t>(slot)];
}

} // namespace game
