#pragma once
// The video-count string under "watchVideoToUnlock": one decimal digit per vehicle slot, the
// number of rewarded videos still needed to unlock that slot.
#include <string>

namespace game::VideoCountString {

inline constexpr const char* kKey = "watchVideoToUnlock";
// Slot 0 is open from the start; the others need 2, 3 or 4 videos.
inline constexpr const char* kDefault = "02342343434343434343";

// The digit of slot `index`. A stored string that is short or damaged at that slot reads the
// default's digit there, so a bad value never blocks or gifts an unlock.
int Digit(const std::string& counts, int index);
// The string with slot `index` set to `digit` (0 … 9); a short string is first filled up from the
// default to cover every slot; a damaged position elsewhere is left as it is.
std::string WithDigit(std::string counts, int index, int digit);

} // namespace game::VideoCountString
