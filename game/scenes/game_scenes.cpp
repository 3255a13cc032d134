#include "game/scenes/game_scenes.h"

namespace game {

void RegisterGameContent() {}

} // namespace game
