// Scene change time of every page: from the load request to the end of the new scene's first
// frame (the frame that builds it and the frame in which its components start), headless and in a
// window (SDL's offscreen driver without a display; `xvfb-run -a bench_scene_change` draws on X).
// Pages that are still placeholders are measured as such until their real builders land.
#include "engine/backend/backend.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/store/prefs.h"
#include "game/art/sprite_art.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/state/game_enums_manager.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr const char* kOrigin = "BenchOrigin"; // an empty scene to leave from

const std::array<const char*, 8> kPages = {"MenuScene",    "ModeSelection", "LevelSelection", "CharacterSelection",
                                           "CarSelection", "GamePlay",      "LevelComplete",  "LevelFail"};

std::unique_ptr<engine::Engine> StartEngine(benchmark::State& state, game::ModeSelectManager::ModeType mode,
                                            bool windowed) {
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.seed = 1;
    options.backend = windowed ? engine::BackendKind::sdl : engine::BackendKind::headless;
    engine::SetLogQuiet(true); // one scene line per change would swamp the figures
    if (windowed) {
        const char* display = std::getenv("DISPLAY");
        if (!(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    auto engine = std::make_unique<engine::Engine>(options);
    std::string whyNot;
    if (windowed && !engine::InstallBackend(*engine, whyNot)) {
        state.SkipWithError(("no window: " + whyNot).c_str());
        return nullptr;
    }
    game::RegisterGameContent();
    if (windowed) game::art::RegisterArtSprites();
    engine::SceneManager::Register(kOrigin, [] { engine::GameObject::Create("Origin"); });
    game::ModeSelectManager::modetype = mode;
    game::GameEnumsManager::currentLevelNumber = 1;
    engine::Prefs::SetInt("coins", 1500); // the pages show a real total
    engine->Boot(kOrigin);
    engine->Step(kFrame);
    return engine;
}

void ChangeTo(engine::Engine& engine, const std::string& scene) {
    engine::SceneManager::LoadScene(scene);
    engine.Step(kFrame); // the scene is built at the end of this frame
    engine.Step(kFrame); // its first frame: components start and update
}

void BM_SceneChange(benchmark::State& state) {
    const std::string page = kPages[static_cast<std::size_t>(state.range(0))];
    const auto mode = static_cast<game::ModeSelectManager::ModeType>(state.range(1));
    auto engine = StartEngine(state, mode, state.range(2) != 0);
    if (!engine) return;
    state.SetLabel(page + (page == "GamePlay" ? (state.range(1) == 1 ? " (career)" : " (free roam)") : "") +
                   (state.range(2) != 0 ? ", window" : ", headless"));
    ChangeTo(*engine, page); // the first visit also reads the design files once per process
    for (auto _ : state) {
        state.PauseTiming();
        ChangeTo(*engine, kOrigin);
        state.ResumeTiming();
        ChangeTo(*engine, page);
    }
    if (engine::SceneManager::ActiveSceneName() != page) state.SkipWithError("the page did not stay open");
}

void Pages(benchmark::internal::Benchmark* b) {
    for (long windowed : {0, 1})
        for (std::size_t i = 0; i < kPages.size(); ++i) {
            const bool gamePlay = std::string(kPages[i]) == "GamePlay";
            b->Args({static_cast<long>(i), gamePlay ? 1 : 0, windowed});
            if (gamePlay) b->Args({static_cast<long>(i), 0, windowed});
        }
}
BENCHMARK(BM_SceneChange)->Apply(Pages)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
