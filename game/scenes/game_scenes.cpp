#include "game/scenes/game_scenes.h"

#include "game/scenes/flow_scenes.h"
#include "game/scenes/startup_scenes.h"

namespace game {

void RegisterGameContent() {
    RegisterStartupScenes();
    // Placeholders last: they fill only the names no real page has claimed.
    RegisterFlowScenes();
}

} // namespace game
