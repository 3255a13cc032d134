#pragma once
// ModeSelectManager: the mode selection page. It owns the game mode of the current and next
// drive; every later page and the play scene read it.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

#include <cstdint>
#include <string>

namespace game {

class ModeSelectManager : public engine::Component {
public:
    // The numbers are fixed: pages compare them.
    enum class ModeType : std::int32_t { freeRoam = 0, Levels = 1, multiplayer = 2, specialEvent = 3 };

    static engine::AppStatic<ModeType> modetype;
    static engine::AppStatic<engine::Ref<ModeSelectManager>> instance;

    void Awake() override;

    // The one handler of the page's buttons, by the button's name: sets the mode and moves on.
    void OnButtonClickEvent(const std::string& BtnName);
};

} // namespace game
