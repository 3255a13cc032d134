#include "game/menus/mode_select_manager.h"

namespace game {

engine::AppStatic<ModeSelectManager::ModeType> ModeSelectManager::modetype(ModeSelectManager::ModeType::freeRoam);

} // namespace game
