// The window backend under Mesa's software renderer (llvmpipe) at 1280×720, vsync off:
// frames per second of the test drive with 50 AI cars and of a 2,000-object scene (whole frames:
// logic, physics, the 3D pass and the interface), and, from the herodrive binary itself, the time
// from process start to the first drawn menu frame and the peak memory.
// Without a display it uses SDL's offscreen driver; `xvfb-run -a bench_render` runs it on X.
#include "tooling/drive/traffic_car_count.h"

#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "game/art/city_art.h"
#include "game/art/sprite_art.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/traffic_scenes.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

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
        return true;
    }
    ~Window() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void Report(benchmark::State& state, Window& w) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects_drawn"] = w.renderer->sceneStats().objectsDrawn;
    state.counters["draw_calls"] = w.renderer->sceneStats().drawCalls;
    state.counters["shadow_calls"] = w.renderer->sceneStats().shadowDrawCalls;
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
    for (auto _ : state)
        w.engine->Step(1.f / 60.f);
    Report(state, w);
    state.counters["ai_cars"] = static_cast<double>(ai);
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
    for (auto _ : state)
        w.engine->Step(1.f / 60.f);
    Report(state, w);
}

// herodrive itself, as a player starts it: the start-up time it reports (design-time splash and
// loading waits left out) and the peak memory of the process, waited for with wait4.
void RunApp(benchmark::State& state, const std::vector<std::string>& extra) {
    UseSoftwareDisplay();
    char self[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::filesystem::path app =
        std::filesystem::path(std::string(self, n > 0 ? n : 0)).parent_path().parent_path() / "app" / "herodrive";
    if (!std::filesystem::exists(app)) {
        state.SkipWithError(("no herodrive binary at " + app.string()).c_str());
        return;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("herodrive-start-" + std::to_string(getpid()));
    double startup = 0.0, peak = 0.0;
    int runs = 0;
    for (auto _ : state) {
        int out[2];
        if (pipe(out) != 0) break;
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(out[1], 2);
            close(out[0]);
            std::vector<std::string> args = {app.string(), "--timing", "--data-dir", dir.string()};
            args.insert(args.end(), extra.begin(), extra.end());
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(out[1]);
        std::string text;
        char buf[4096];
        for (ssize_t got; (got = read(out[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(got));
        close(out[0]);
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        const auto at = text.find("start-up ");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("herodrive failed: " + text.substr(0, 300)).c_str());
            break;
        }
        if (at != std::string::npos) startup += std::atof(text.c_str() + at + 9);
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
BENCHMARK(BM_TwoThousandObjectsFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);
BENCHMARK(BM_AppStartToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AppTestDrive)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
