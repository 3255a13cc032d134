#include "game/garage/character_manager.h"

namespace game {

engine::AppStatic<std::int32_t> CharacterManager::characterIndex(0);

} // namespace game
