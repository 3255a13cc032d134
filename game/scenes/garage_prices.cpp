#include "game/scenes/garage_prices.h"

#include "game/data/design_data.h"

#include <limits>

namespace game::garage {

std::vector<std::int32_t> Prices(const char* list) {
    std::vector<std::int32_t> prices;
    for (const DesignNode& price : DesignNode::Root("vehicles.json")["prices"][list].Items())
        // A damaged price can never be reached, so a bad file hands out no free unlock.
        prices.push_back(price.Int(std::numeric_limits<std::int32_t>::max(), {0.0, 1e9}));
    return prices;
}

} // namespace game::garage
