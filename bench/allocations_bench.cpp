// Heap allocations per frame in steady state, headless, for the idle menu, a career level, free
// roam and the 50-car test drive. Each scene settles first (loading, starts, pools filling up),
// then every frame must allocate nothing: the run is marked an error on the first that does.
#include "tooling/drive/traffic_car_count.h"

#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/in_game_manager.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/traffic_scenes.h"
#include "game/state/game_enums_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kSettleSeconds = 20.f;

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.seed = 3;
    return std::make_unique<engine::Engine>(options);
}

// The player's car circles slowly, held by a game pad, so the drive is a real one.
void Circle(engine::Engine& engine) {
    engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
    auto& input = engine.Service<engine::InputState>();
    input.SetGamepadConnected(true);
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 0.2f);
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 1.f);
}

// Steps the settled scene and reports allocations per frame; any allocation is an error.
void CountFrames(benchmark::State& state, engine::Engine& engine, const char* scene) {
    engine.RunFor(kSettleSeconds, kFrame);
    const long long before = bench_support::AllocationCount();
    long long frames = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        ++frames;
    }
    const long long made = bench_support::AllocationCount() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(made) / static_cast<double>(frames) : 0.0;
    state.counters["allocs"] = static_cast<double>(made);
    if (engine::SceneManager::ActiveSceneName() != scene)
        state.SkipWithError(("the run left " + std::string(scene)).c_str());
    else if (made > 0)
        state.SkipWithError((std::to_string(made) + " allocations in " + std::to_string(frames) + " frames").c_str());
}

void BM_AllocationsIdleMenu(benchmark::State& state) {
    auto engine = MakeEngine();
    game::RegisterGameContent();
    engine->Boot("MenuScene");
    CountFrames(state, *engine, "MenuScene");
}

std::unique_ptr<engine::Engine> StartGamePlay(game::ModeSelectManager::ModeType mode) {
    auto engine = MakeEngine();
    game::RegisterGameContent();
    game::ModeSelectManager::modetype = mode;
    game::GameEnumsManager::currentLevelNumber = 1;
    game::UpgradeManager::carIndex = 1;
    engine->Boot("GamePlay");
    engine->Step(kFrame);
    return engine;
}

void BM_AllocationsCareerLevel(benchmark::State& state) {
    auto engine = StartGamePlay(game::ModeSelectManager::ModeType::Levels);
    game::InGameManager::instance->get()->totalTime = 1e9f; // no time-out into the fail page
    Circle(*engine);
    CountFrames(state, *engine, "GamePlay");
}

void BM_AllocationsFreeRoam(benchmark::State& state) {
    auto engine = StartGamePlay(game::ModeSelectManager::ModeType::freeRoam);
    game::InGameManager& manager = *game::InGameManager::instance->get();
    manager.OnButtonClickEvent("Mission_CloseBtn");
    manager.seconds = 1e9f;
    Circle(*engine);
    CountFrames(state, *engine, "GamePlay");
}

void BM_AllocationsTestDrive50Cars(benchmark::State& state) {
    auto engine = MakeEngine();
    game::RegisterTrafficContent();
    game::SetTrafficTestCarCount(50);
    engine->Boot(game::kTrafficTestScene);
    CountFrames(state, *engine, game::kTrafficTestScene);
}

} // namespace

BENCHMARK(BM_AllocationsIdleMenu)->Iterations(600);
BENCHMARK(BM_AllocationsCareerLevel)->Iterations(600);
BENCHMARK(BM_AllocationsFreeRoam)->Iterations(600);
BENCHMARK(BM_AllocationsTestDrive50Cars)->Iterations(600);
BENCHMARK_MAIN();
