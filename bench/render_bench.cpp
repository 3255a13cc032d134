// The window backend under Mesa's software renderer (llvmpipe) at 1280×720, vsync off:
// frames per second of the test drive with 50 AI cars, of career level 15 in the play scene, of
// the main menu and of a 2,000-object scene (whole frames: logic, physics, the 3D pass and the
// interface) — the mean rate, and the slowest, median and fastest rate over windows of frames —
// and, from the herodrive binary itself, the time from process start to the first drawn menu
// frame and the peak memory.
// Without a display it uses SDL's offscreen driver; `xvfb-run -a bench_render` runs it on X.
// HERODRIVE_IMAGE_QUALITY=plain draws without the image-quality settings, =msaa smooths edges with
// four samples per pixel instead of the filtering pass, =smooth-only keeps only the edge smoothing,
// =no-smoothing everything but it, =no-soft-shadows and =no-trilinear everything but that one: for a
// comparison.
#include "tooling/drive/traffic_car_count.h"

#include "bench/support/app_process.h"
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "engine/graphics/render_settings.h"
#include "engine/store/prefs.h"
#include "game/art/city_art.h"
#include "game/art/sprite_art.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/traffic_scenes.h"
#include "game/state/game_enums_manager.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

void UseSoftwareDisplay() {
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!(display && *display) && !(driver && *driver)) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Window {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("herodrive-bench-" + std::to_string(getpid()));
    std::unique_ptr<engine::Engine> engine;
    engine::GlRenderer* renderer = nullptr;

    bool Open(benchmark::State& state) {
        engine::SetLogQuiet(true);
        UseSoftwareDisplay();
        engine::EngineOptions o;
        o.inMemoryStore = true;
        o.dataDir = dir;
        o.backend = engine::BackendKind::sdl;
        engine = std::make_unique<engine::Engine>(o);
        std::string why;
        if (!engine::InstallBackend(*engine, why)) {
            state.SkipWithError(("no window: " + why).c_str());
            return false;
        }
        renderer = engine->FindService<engine::GlRenderer>();
        renderer->SetVSync(false);
        const std::string quality =
            std::getenv("HERODRIVE_IMAGE_QUALITY") ? std::getenv("HERODRIVE_IMAGE_QUALITY") : "";
        auto& settings = engine->Service<engine::RenderSettings>();
        if (quality == "plain") settings.imageQuality = engine::ImageQuality::Plain();
        if (quality == "msaa") settings.imageQuality.antiAliasing = engine::AntiAliasing::Msaa4;
        if (quality == "smooth-only") settings.imageQuality = {engine::AntiAliasing::Fxaa, false, false};
        if (quality == "no-smoothing") settings.imageQuality.antiAliasing = engine::AntiAliasing::Off;
        if (quality == "no-soft-shadows") settings.imageQuality.softShadows = false;
        if (quality == "no-trilinear") settings.imageQuality.trilinearFiltering = false;
        return true;
    }
    ~Window() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Frame rates over windows of frames: one slow frame (a scene's first draw of a texture) shows in
// the slowest window without hiding the steady rate in the median.
class FrameWindows {
public:
    static constexpr int kFramesPerWindow = 15;
    FrameWindows() { rates_.reserve(4096); }
    void Start() { started_ = Now(); }
    void FrameDone() {
        if (++frames_ < kFramesPerWindow) return;
        const double now = Now();
        if (rates_.size() < rates_.capacity()) rates_.push_back(frames_ / std::max(now - started_, 1e-9));
        started_ = now;
        frames_ = 0;
    }
    void Report(benchmark::State& state) {
        if (rates_.empty()) return;
        std::sort(rates_.begin(), rates_.end());
        state.counters["fps_min"] = rates_.front();
        state.counters["fps_median"] = rates_[rates_.size() / 2];
        state.counters["fps_max"] = rates_.back();
    }

private:
    std::vector<double> rates_;
    double started_ = 0.0;
    int frames_ = 0;
};

// Processor time of the whole process, the software rasterizer's threads included: on a busy
// machine the work a frame takes varies far less than the time it waits for a core.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Steps frames while the benchmark runs, timing them in windows.
void RunFrames(benchmark::State& state, Window& w) {
    FrameWindows windows;
    const double cpuBefore = ProcessCpuSeconds();
    windows.Start();
    for (auto _ : state) {
        w.engine->Step(kFrame);
        windows.FrameDone();
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    windows.Report(state);
    if (state.iterations() > 0) state.counters["cpu_ms_per_frame"] = cpu * 1000.0 / state.iterations();
}

void Report(benchmark::State& state, Window& w) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects_drawn"] = w.renderer->sceneStats().objectsDrawn;
    state.counters["draw_calls"] = w.renderer->sceneStats().drawCalls;
    state.counters["shadow_calls"] = w.renderer->sceneStats().shadowDrawCalls;
    state.counters["triangles"] = w.renderer->sceneStats().triangles;
    state.counters["shadow_triangles"] = w.renderer->sceneStats().shadowTriangles;
    state.counters["ui_calls"] = w.renderer->uiStats().drawCalls;
    state.counters["peak_MiB"] = PeakMiB();
}

void BM_TestDriveFrame(benchmark::State& state) {
    Window w;
    if (!w.Open(state)) return;
    game::RegisterGameContent();
    game::art::RegisterArtSprites();
    game::SetTrafficTestCarCount(static_cast<int>(state.range(0)));
    w.engine->Boot(game::kTrafficTestScene);
    for (int i = 0; i < 120; ++i)
        w.engine->Step(1.f / 60.f); // cars spawned and rolling
    const auto ai = engine::GameObject::FindObjectsOfType<game::MovingAICar>().size();
    RunFrames(state, w);
    Report(state, w);
    state.counters["ai_cars"] = static_cast<double>(ai);
}

// A career level in the play scene as the player sees it at the start: the chosen vehicle on its
// start line looking down the course, the scenery and the driving interface on screen. The car
// stands still so that every run draws the same view.
void BM_CareerLevelFrame(benchmark::State& state) {
    Window w;
    if (!w.Open(state)) return;
    game::RegisterGameContent();
    game::art::RegisterArtSprites();
    game::ModeSelectManager::modetype = game::ModeSelectManager::ModeType::Levels;
    game::GameEnumsManager::currentLevelNumber = static_cast<int>(state.range(0));
    game::UpgradeManager::carIndex = 1;
    w.engine->Boot("GamePlay");
    w.engine->Step(kFrame);
    game::InGameManager* manager = game::InGameManager::instance->get();
    if (!manager) {
        state.SkipWithError("the play scene has no InGameManager");
        return;
    }
    manager->totalTime = 1e9f; // the bench must not time out into the fail page
    w.engine->RunFor(2.f, kFrame);
    RunFrames(state, w);
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") state.SkipWithError("the drive left the play scene");
    Report(state, w);
}

// The main menu of a returning player (terms accepted, welcome bonus taken) after the start-up
// scenes, its entrance animations settled.
void BM_MenuFrame(benchmark::State& state) {
    Window w;
    if (!w.Open(state)) return;
    game::RegisterGameContent();
    game::art::RegisterArtSprites();
    engine::Prefs::SetString("useragreement", "true");
    engine::Prefs::SetString("welcomeBonus", "true");
    w.engine->Boot(game::kFirstScene);
    for (int i = 0; i < 60 * 30 && engine::SceneManager::ActiveSceneName() != "MenuScene"; ++i)
        w.engine->Step(kFrame);
    if (engine::SceneManager::ActiveSceneName() != "MenuScene") {
        state.SkipWithError(
            ("the start-up scenes did not reach the menu but " + engine::SceneManager::ActiveSceneName()).c_str());
        return;
    }
    w.engine->RunFor(3.f, kFrame);
    RunFrames(state, w);
    Report(state, w);
}

// 2,000 mesh renderers spread over a 240 × 240 plot: plain boxes, cylinders and spheres in many
// colours, trees, props and street lamps, under the sun with shadows, seen from a chase height.
void BM_TwoThousandObjectsFrame(benchmark::State& state) {
    Window w;
    if (!w.Open(state)) return;
    engine::SceneManager::Register("Objects", [] {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-120.f, 120.f), unit(0.f, 1.f);
        auto* ground = engine::GameObject::Create("Ground");
        game::art::BuildGround(ground, game::art::GroundKind::Grass, 400.f);
        int made = 1;
        const engine::MeshPtr shapes[] = {engine::Meshes::Box(), engine::Meshes::Cylinder(), engine::Meshes::Sphere()};
        while (made < 2000) {
            auto* go = engine::GameObject::Create("Thing");
            go->transform()->SetPosition({pos(rng), 0.f, pos(rng)});
            const int kind = made % 4;
            if (kind == 0) {
                game::art::BuildTree(go, made % 8 == 0 ? game::art::TreeKind::Pine : game::art::TreeKind::Leafy, 6.f);
            } else if (kind == 1) {
                game::art::BuildProp(go, static_cast<game::art::PropKind>(1 + made % 9)); // not the lamp
            } else {
                auto* r = go->AddComponent<engine::MeshRenderer>();
                r->mesh = shapes[made % 3];
                r->material.color = {unit(rng), unit(rng), unit(rng), 1.f};
                go->transform()->SetLocalScale({1.f + 2.f * unit(rng), 1.f + 3.f * unit(rng), 1.f + 2.f * unit(rng)});
                go->transform()->SetPosition(go->transform()->position() + engine::Vector3(0.f, 1.f, 0.f));
            }
            made += static_cast<int>(go->GetComponentsInChildren<engine::MeshRenderer>().size());
        }
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->transform()->SetPosition({0.f, 8.f, -125.f});
        cam->transform()->LookAt(engine::Vector3(0.f, 0.f, 0.f));
        cam->AddComponent<engine::Camera>()->farClipPlane = 600.f;
    });
    w.engine->Boot("Objects");
    for (int i = 0; i < 30; ++i)
        w.engine->Step(1.f / 60.f);
    RunFrames(state, w);
    Report(state, w);
}

// herodrive itself, as a player starts it: the start-up time it reports (design-time splash and
// loading waits left out) and the peak memory of the process, waited for with wait4.
void RunApp(benchmark::State& state, const std::vector<std::string>& extra) {
    UseSoftwareDisplay();
    const std::filesystem::path app = bench_support::AppBinary();
    if (!std::filesystem::exists(app)) {
        state.SkipWithError(("no herodrive binary at " + app.string()).c_str());
        return;
    }
    // A first start stops on the terms page and the welcome gift and never reaches the menu, so
    // the start-up line would never be printed: each run is a returning player's.
    const std::filesystem::path dir = bench_support::ReturningPlayerDir("start");
    double startup = 0.0, peak = 0.0;
    int runs = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {"--timing", "--data-dir", dir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        int readEnd = -1;
        const pid_t pid = bench_support::StartApp(app, args, readEnd);
        if (pid < 0) break;
        std::string text;
        char buf[4096];
        for (ssize_t got; (got = read(readEnd, buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(got));
        close(readEnd);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const auto menuLine = text.find("first menu frame");
        const auto at = menuLine == std::string::npos ? menuLine : text.find("start-up ", menuLine);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos) {
            state.SkipWithError(("herodrive did not reach its menu: " + text.substr(0, 300)).c_str());
            break;
        }
        startup += std::atof(text.c_str() + at + 9);
        peak = std::max(peak, static_cast<double>(usage.ru_maxrss) / 1024.0);
        ++runs;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (runs) state.counters["startup_ms"] = startup / runs;
    state.counters["peak_MiB"] = peak;
}

void BM_AppStartToMenu(benchmark::State& state) { RunApp(state, {"--seconds", "4"}); }
void BM_AppTestDrive(benchmark::State& state) { RunApp(state, {"--scene", "TrafficTest", "--seconds", "10"}); }

} // namespace

BENCHMARK(BM_TestDriveFrame)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_CareerLevelFrame)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_TwoThousandObjectsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_AppStartToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AppTestDrive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
