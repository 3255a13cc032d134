// assets/levels.json as the fuzzer writes it: the career play scene is built with the last
// level switched on, and driven a few frames.
#include "fuzz/fuzz_support.h"

#include "game/menus/mode_select_manager.h"
#include "game/scenes/gameplay_levels.h"
#include "game/state/game_enums_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseDesignFile("levels.json", data, size);
    auto engine = fuzz::QuietEngine();
    game::ModeSelectManager::modetype = game::ModeSelectManager::ModeType::Levels;
    game::GameEnumsManager::currentLevelNumber =
        game::play::CareerLevelCount() > 0 ? game::play::CareerLevelCount() : 1;
    engine->Boot("GamePlay");
    for (int i = 0; i < 5; ++i)
        engine->Step(1.f / 60.f);
    return 0;
}
