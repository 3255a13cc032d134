// Cost of the city traffic: one headless frame (traffic logic + physics) of the "TrafficTest" map
// with 8, 50 and 200 AI cars driving, and the traffic checks and driving step alone. The counters
// give the cost per car, so the growth with the car count reads off directly.
#include "tooling/drive/traffic_car_count.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/internal/physics_world.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/scenes/traffic_scenes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

// The map booted with `cars` AI cars, run until every car has started and is on its way.
std::unique_ptr<engine::Engine> DrivingTraffic(int cars) {
    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    options.seed = 7;
    auto e = std::make_unique<engine::Engine>(options);
    game::RegisterTrafficContent();
    game::SetTrafficTestCarCount(cars);
    e->Boot(game::kTrafficTestScene);
    e->RunFor(5.f, kFrame);
    return e;
}

void BM_TrafficTestFrame(benchmark::State& state) {
    const int asked = static_cast<int>(state.range(0));
    auto e = DrivingTraffic(asked);
    const auto cars = engine::GameObject::FindObjectsOfType<game::MovingAICar>().size();
    auto& physics = engine::PhysicsWorld::Get();
    const auto raysBefore = physics.raycastCount();
    for (auto _ : state)
        e->Step(kFrame);
    const double frames = static_cast<double>(state.iterations());
    state.counters["cars"] = static_cast<double>(cars);
    state.counters["bodies"] = static_cast<double>(physics.bodyCount());
    state.counters["rays_per_frame"] = static_cast<double>(physics.raycastCount() - raysBefore) / frames;
    // Time per car per frame (the bench's time divided by the cars).
    state.counters["us_per_car"] = benchmark::Counter(static_cast<double>(cars) * frames,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The traffic's own work: every car's checks and driving step, without the physics step.
void BM_TrafficLogicOnly(benchmark::State& state) {
    auto e = DrivingTraffic(static_cast<int>(state.range(0)));
    const std::vector<game::MovingAICar*> cars = engine::GameObject::FindObjectsOfType<game::MovingAICar>();
    for (auto _ : state)
        for (game::MovingAICar* car : cars)
            car->LateUpdate();
    state.counters["cars"] = static_cast<double>(cars.size());
    state.counters["us_per_car"] = benchmark::Counter(static_cast<double>(cars.size() * state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// With --benchmark_repetitions the spread of the repetitions: fastest and slowest next to the median.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
double Slowest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
void WithSpread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", Fastest)->ComputeStatistics("max", Slowest);
}

} // namespace

BENCHMARK(BM_TrafficTestFrame)->Apply(WithSpread)->Arg(8)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TrafficLogicOnly)->Apply(WithSpread)->Arg(8)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
