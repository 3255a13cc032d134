#pragma once
// UpgradeManager: the vehicle selection page. It owns the slot of the vehicle on show, which is
// also the vehicle of the next drive.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class UpgradeManager : public engine::Component {
public:
    static engine::AppStatic<std::int32_t> carIndex;
};

} // namespace game
