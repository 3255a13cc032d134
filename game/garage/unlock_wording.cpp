#include "game/garage/unlock_wording.h"

#include <cstdint>

namespace game {

std::string UnlockHint(int coins, int price) {
    if (coins >= price) return "Enough coins! Unlocking keeps every coin";
    // 64-bit so that a negative stored total cannot overflow the difference.
    const std::int64_t missing = static_cast<std::int64_t>(price) - coins;
    return "Reach " + std::to_string(price) + " coins to unlock: " + std::to_string(missing) + " to go, none spent";
}

} // namespace game
