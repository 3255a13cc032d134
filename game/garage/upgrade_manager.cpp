#include "game/garage/upgrade_manager.h"

namespace game {

engine::AppStatic<std::int32_t> UpgradeManager::carIndex(0);

} // namespace game
