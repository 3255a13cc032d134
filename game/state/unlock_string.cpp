/*
 * Reads and sets single slots in a string of '1' and '0' characters.
 */
#include "game/state/unlock_string.h"

namespace game::UnlockString {

bool IsOpen(const std::string& unlocks, int index) {
    // The negative test comes first, because the cast would turn -1 into a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= unlocks.size()) return false;
    return unlocks.substr(static_cast<std::size_t>(index), 1) == "1";
}

// Works on a copy, so the caller must store the result. Opening slot 3 of "10" gives "1001".
std::string Open(std::string unlocks, int index) {
    if (index < 0) return unlocks;
    const auto slot = static_cast<std::size_t>(index);
    if (unlocks.size() <= slot) unlocks.resize(slot + 1, '0');
    unlocks[slot] = '1';
    return unlocks;
}

} // namespace game::UnlockString
