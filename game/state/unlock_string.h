#pragma once
// Unlock strings: one '1' (open) or '0' (locked) per vehicle or character slot, stored whole.
#include <string>

namespace game::UnlockString {

// True when slot `index` holds '1'. A slot past the end of a short (damaged) string reads locked.
bool IsOpen(const std::string& unlocks, int index);
// The string with slot `index` set to '1'; a short string is padded with '0' up to that slot.
std::string Open(std::string unlocks, int index);

} // namespace game::UnlockString
