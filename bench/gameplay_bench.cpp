// Microseconds per frame of the play scene "GamePlay", headless (logic + physics, no drawing):
// a career level with the player's vehicle driving, and the free-roam map "City1" with its
// scenery, props and pedestrians switched on.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/state/game_enums_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;

std::unique_ptr<engine::Engine> StartGamePlay(game::ModeSelectManager::ModeType mode, int level, std::uint32_t seed) {
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.seed = seed;
    auto engine = std::make_unique<engine::Engine>(options);
    game::RegisterGameContent();
    game::ModeSelectManager::modetype = mode;
    game::GameEnumsManager::currentLevelNumber = level;
    game::UpgradeManager::carIndex = 1;
    engine->Boot("GamePlay");
    engine->Step(kFrame);
    return engine;
}

// The vehicle circles slowly near its start, held by a game pad, so the frame includes a driven
// car on real wheels (and the on-screen panel's feed, which the pad overrides).
void Circle(engine::Engine& engine) {
    engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
    auto& input = engine.Service<engine::InputState>();
    input.SetGamepadConnected(true);
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 0.2f);
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 1.f);
}

void BM_GamePlayCareerLevel(benchmark::State& state) {
    auto engine = StartGamePlay(game::ModeSelectManager::ModeType::Levels, static_cast<int>(state.range(0)), 1);
    game::InGameManager& manager = *game::InGameManager::instance->get();
    manager.totalTime = 1e9f; // the bench must not time out into the fail page
    engine->RunFor(1.f, kFrame);
    Circle(*engine);
    for (auto _ : state) {
        engine->Step(kFrame);
    }
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") state.SkipWithError("the drive left the play scene");
}
BENCHMARK(BM_GamePlayCareerLevel)->Arg(1)->Arg(8)->Arg(15)->Unit(benchmark::kMicrosecond);

void BM_GamePlayCity1(benchmark::State& state) {
    // The map is drawn at random: take the first seed that draws City1.
    std::unique_ptr<engine::Engine> engine;
    for (std::uint32_t seed = 1; seed < 64; ++seed) {
        engine.reset();
        engine = StartGamePlay(game::ModeSelectManager::ModeType::freeRoam, 1, seed);
        if (auto* theme = game::InGameManager::instance->get()->myTheme.get(); theme && theme->name == "City1") break;
    }
    game::InGameManager& manager = *game::InGameManager::instance->get();
    if (!manager.myTheme || manager.myTheme->name != "City1") {
        state.SkipWithError("no seed drew City1");
        return;
    }
    manager.spawnpointcontainer->EnableCity();
    manager.SetPlayerToCity1SpawnPoint();
    manager.OnButtonClickEvent("Mission_CloseBtn");
    manager.seconds = 1e9f;
    engine->RunFor(1.5f, kFrame);
    Circle(*engine);
    for (auto _ : state) {
        engine->Step(kFrame);
    }
}
BENCHMARK(BM_GamePlayCity1)->Unit(benchmark::kMicrosecond);

// Building the scene and its first frame: a career load and a free-roam load (four maps).
void BM_GamePlayLoad(benchmark::State& state) {
    const auto mode = static_cast<game::ModeSelectManager::ModeType>(state.range(0));
    for (auto _ : state) {
        auto engine = StartGamePlay(mode, 5, 1);
        benchmark::DoNotOptimize(engine.get());
    }
}
BENCHMARK(BM_GamePlayLoad)
    ->Arg(static_cast<int>(game::ModeSelectManager::ModeType::Levels))
    ->Arg(static_cast<int>(game::ModeSelectManager::ModeType::freeRoam))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
