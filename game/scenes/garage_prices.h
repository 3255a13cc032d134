#pragma once
// The garage's prices from assets/vehicles.json ("prices"), per slot, in coins.
#include <cstdint>
#include <vector>

namespace game::garage {

// The list "prices/<list>" ("vehicles" or "riders"); each price kept to 0 … one billion coins,
// a price that is not a whole number left out of reach.
std::vector<std::int32_t> Prices(const char* list);

} // namespace game::garage
