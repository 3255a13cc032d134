#include "game/driving/play/drive_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game::drive_text {

std::string LevelTimer(float secondsLeft) {
    // The last frame of a countdown lands below zero; the panel shows the run-out time, not "-01:00".
    if (!(secondsLeft > 0.f)) return "00:00";
    int minutes = static_cast<int>(std::floor(secondsLeft / 60.f));
    int seconds = static_cast<int>(std::nearbyint(std::fmod(secondsLeft, 60.f)));
    if (seconds == 60) {
        seconds = 0;
        minutes += 1;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, seconds);
    return buffer;
}

std::string FreeRoamTimer(float secondsLeft) { return "00:" + WholeNumber(secondsLeft); }

std::string WholeNumber(float value) {
    const long long whole = std::llround(value);
    return std::to_string(whole); // llround(-0.3) is 0, so a run-out timer never reads "-0"
}

std::string FloatText(float value) {
    char buffer[48];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace game::drive_text
