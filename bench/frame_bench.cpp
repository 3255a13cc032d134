// Cost of one engine frame: an empty scene, and 1,000 objects with an updating component each.
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

#include <benchmark/benchmark.h>

namespace {

struct Spinner : engine::Component {
    float angle = 0.f;
    void Update() override {
        // Scaling by the frame time makes this 90 degrees a second: a 1/60 s frame adds 1.5. The
        // sum is never wrapped at 360.
        angle += 90.f * engine::Time::deltaTime();
        transform()->SetLocalEulerAngles(engine::Vector3(0.f, angle, 0.f));
    }
};

void RunScene(benchmark::State& state, int objects) {
    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    engine::Engine e(options);
    // Boot asks for the scene by this name, so it is registered first; the builder keeps its own
    // copy of the count.
    engine::SceneManager::Register("Bench", [objects] {
        for (int i = 0; i < objects; ++i)
            engine::GameObject::Create("o")->AddComponent<Spinner>();
    });
    e.Boot("Bench");
    // Stepped once outside the timed loop, so the first frame's start work stays out of the
    // measurement.
    e.Step(1.f / 60.f); // starts
    for (auto _ : state)
        e.Step(1.f / 60.f);
    state.counters["objects"] = objects;
}

// With zero objects the builder creates nothing, which leaves the engine's own frame cost as the
// baseline for the 1,000-object run.
void BM_EmptySceneFrame(benchmark::State& state) { RunScene(state, 0); }
void BM_ThousandUpdatingObjectsFrame(benchmark::State& state) { RunScene(state, 1000); }

} // namespace

BENCHMARK(BM_EmptySceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandUpdatingObjectsFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
