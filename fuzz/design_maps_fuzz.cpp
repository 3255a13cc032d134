// assets/maps.json as the fuzzer writes it: the gate area and all four free-roam maps are built
// and switched on, and driven a few frames.
#include "fuzz/fuzz_support.h"

#include "engine/core/game_object.h"
#include "game/scenes/gameplay_maps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseDesignFile("maps.json", data, size);
    auto engine = fuzz::QuietEngine();
    engine->Boot("Splash");
    game::play::BuildFreeRoamHub();
    for (int i = 0; i < static_cast<int>(game::play::kMapNames.size()); ++i) {
        game::play::BuildFreeRoamMap(i)->SetActive(true);
        game::play::MapSeconds(i, 90.f);
        game::play::MapTargetScore(i, 600);
    }
    for (int i = 0; i < 5; ++i)
        engine->Step(1.f / 60.f);
    return 0;
}
