#include "game/scenes/game_scenes.h"

#include "game/scenes/startup_scenes.h"

namespace game {

void RegisterGameContent() { RegisterStartupScenes(); }

} // namespace game
