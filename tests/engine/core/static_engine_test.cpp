// An Engine with static storage duration (a tool's or a fuzz target's one engine for the whole
// process) is destroyed after main returns, when statics made after it are already gone.
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/game_scenes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs in a fresh process (the threadsafe death-test style starts the test program again), so
// the engine is made before the statics the game creates on first use, as in such a tool.
[[noreturn]] void DriveAStaticEngineThenExit(const char* scene) {
    engine::EngineOptions options;
    options.inMemoryStore = true;
    static engine::Engine engine(options);
    game::RegisterGameContent();
    engine.Boot(scene);
    engine.RunFor(3.f);
    std::exit(0);
}

TEST(StaticEngine, IsDestroyedSafelyAtExitWhateverTheSceneHeld) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* scene : {"Splash", "TrafficTest", "GamePlay"})
        EXPECT_EXIT(DriveAStaticEngineThenExit(scene), testing::ExitedWithCode(0), "") << "scene " << scene;
}

} // namespace
