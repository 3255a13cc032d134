#pragma once
// ModeSelectManager: the mode selection page. It owns the game mode of the current and next drive.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class ModeSelectManager : public engine::Component {
public:
    // The numbers are fixed: pages compare them.
    enum class ModeType : std::int32_t { freeRoam = 0, Levels = 1, multiplayer = 2, specialEvent = 3 };

    static engine::AppStatic<ModeType> modetype;
};

} // namespace game
