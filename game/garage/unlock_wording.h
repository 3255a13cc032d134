#pragma once
// The line under a locked vehicle's or rider's unlock button. Unlocking with coins needs a coin
// total of at least the price and spends none of it, so the page says so rather than "buy".
#include <string>

namespace game {

// "Enough coins! Unlocking keeps every coin" when `coins` reaches `price`, else how many more
// coins the total needs.
std::string UnlockHint(int coins, int price);

} // namespace game
