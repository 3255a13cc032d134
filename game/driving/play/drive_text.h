#pragma once
// The number formats of the drive's read-outs: the level timer, the free-roam timer, whole-number
// counters and the plain text form of a float.
#include <string>

namespace game::drive_text {

// "mm:ss" of the level timer: whole minutes, then the remaining seconds rounded half to even;
// 60 rounded seconds carry into the next minute (59.6 -> "01:00"). Time at or below zero reads "00:00".
std::string LevelTimer(float secondsLeft);
// "00:" followed by the whole seconds left, also above 59 (75 -> "00:75").
std::string FreeRoamTimer(float secondsLeft);
// A float as a whole number, halves away from zero (4.5 -> "5"); never "-0".
std::string WholeNumber(float value);
// The shortest text that reads back as the same float (60 -> "60", 45.5 -> "45.5").
std::string FloatText(float value);

} // namespace game::drive_text
