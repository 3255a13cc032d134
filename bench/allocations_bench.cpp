// Heap allocations per frame in steady state for the idle menu, a career level, free roam and the
// 50-car test drive, headless and in a real window (Xvfb when DISPLAY is set, else SDL's offscreen
// driver, with Mesa's software renderer). Each scene settles first (loading, starts, pools filling
// up), then every frame must allocate nothing: the run is marked an error when one does.
// What is counted is operator new, which is how our code (and the standard library under it)
// allocates; the GL driver is C and allocates with malloc, so its own allocations stay out of the
// count without wrapping each GL call.
#include "tooling/drive/traffic_car_count.h"

#include "bench/support/allocation_counter.h"
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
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

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kSettleSeconds = 20.f;

enum class Backend { headless, window };

// A window where a display is named, else SDL's offscreen driver; the software renderer either way.
void UseSoftwareDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// An engine on `backend`; nullptr (the run marked an error) when the window does not open.
std::unique_ptr<engine::Engine> MakeEngine(benchmark::State& state, Backend backend) {
    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.seed = 3;
    if (backend == Backend::window) {
        UseSoftwareDisplay();
        options.backend = engine::BackendKind::sdl;
    }
    auto engine = std::make_unique<engine::Engine>(options);
    if (backend == Backend::headless) return engine;
    std::string why;
    if (!engine::InstallBackend(*engine, why)) {
        state.SkipWithError(("no window: " + why).c_str());
        return nullptr;
    }
    engine->FindService<engine::GlRenderer>()->SetVSync(false);
    return engine;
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

void BM_AllocationsIdleMenu(benchmark::State& state, Backend backend) {
    auto engine = MakeEngine(state, backend);
    if (!engine) return;
    game::RegisterGameContent();
    engine->Boot("MenuScene");
    CountFrames(state, *engine, "MenuScene");
}

std::unique_ptr<engine::Engine> StartGamePlay(benchmark::State& state, Backend backend,
                                              game::ModeSelectManager::ModeType mode) {
    auto engine = MakeEngine(state, backend);
    if (!engine) return nullptr;
    game::RegisterGameContent();
    game::ModeSelectManager::modetype = mode;
    game::GameEnumsManager::currentLevelNumber = 1;
    game::UpgradeManager::carIndex = 1;
    engine->Boot("GamePlay");
    engine->Step(kFrame);
    return engine;
}

void BM_AllocationsCareerLevel(benchmark::State& state, Backend backend) {
    auto engine = StartGamePlay(state, backend, game::ModeSelectManager::ModeType::Levels);
    if (!engine) return;
    game::InGameManager::instance->get()->totalTime = 1e9f; // no time-out into the fail page
    Circle(*engine);
    CountFrames(state, *engine, "GamePlay");
}

void BM_AllocationsFreeRoam(benchmark::State& state, Backend backend) {
    auto engine = StartGamePlay(state, backend, game::ModeSelectManager::ModeType::freeRoam);
    if (!engine) return;
    game::InGameManager& manager = *game::InGameManager::instance->get();
    manager.OnButtonClickEvent("Mission_CloseBtn");
    manager.seconds = 1e9f;
    Circle(*engine);
    CountFrames(state, *engine, "GamePlay");
}

void BM_AllocationsTestDrive50Cars(benchmark::State& state, Backend backend) {
    auto engine = MakeEngine(state, backend);
    if (!engine) return;
    game::RegisterTrafficContent();
    game::SetTrafficTestCarCount(50);
    engine->Boot(game::kTrafficTestScene);
    CountFrames(state, *engine, game::kTrafficTestScene);
}

} // namespace

BENCHMARK_CAPTURE(BM_AllocationsIdleMenu, headless, Backend::headless)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsCareerLevel, headless, Backend::headless)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsFreeRoam, headless, Backend::headless)->Iterations(600);
BENCHMARK_CAPTURE(BM_AllocationsTestDrive50Cars, headless, Backend::headless)->Iterations(600);
// Fewer frames in a window: the software renderer draws each one.
BENCHMARK_CAPTURE(BM_AllocationsIdleMenu, window, Backend::window)->Iterations(300);
BENCHMARK_CAPTURE(BM_AllocationsCareerLevel, window, Backend::window)->Iterations(300);
BENCHMARK_CAPTURE(BM_AllocationsFreeRoam, window, Backend::window)->Iterations(300);
BENCHMARK_CAPTURE(BM_AllocationsTestDrive50Cars, window, Backend::window)->Iterations(300);
BENCHMARK_MAIN();
