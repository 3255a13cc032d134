// Cost of one frame of physics with driving cars: N four-wheeled vehicles circling on a flat
// road, each frame one step of Bullet, four suspension rays per car and the controllers' work.
#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Times Engine::Step at a fixed 1/60 s on a scene full of moving cars. BM_DrivingCarsFrame
// registers BuildCars as the scene's builder, boots that scene and steps it untimed until the cars
// roll, then measures frames and derives the per-frame and per-car counters from the iteration
// count. The car count comes from the benchmark argument and reaches the builder through the
// lambda's captured copy.
void BuildCars(int count) {
    GameObject* road = GameObject::Create("Road");
    // Half the road's height of 1 below zero, so its upper face lies at y = 0.
    road->transform()->SetPosition({0.f, -0.5f, 0.f});
    road->AddComponent<BoxCollider>()->size = {4000.f, 1.f, 4000.f};
    for (int i = 0; i < count; ++i) {
        GameObject* car = GameObject::Create("Car" + std::to_string(i));
        // Rows of 20, 30 units apart: car 45 gets column 5 and row 2, so x = 150 and z = 60.
        car->transform()->SetPosition({static_cast<float>(i % 20) * 30.f, 0.7f, static_cast<float>(i / 20) * 30.f});
        car->AddComponent<Rigidbody>()->mass = 1200.f;
        GameObject* shell = GameObject::Create("Body", car);
        shell->transform()->SetLocalPosition({0.f, 0.4f, 0.f});
        shell->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
        const std::array<Vector3, 4> spots = {Vector3{-0.8f, 0.f, 1.4f}, Vector3{0.8f, 0.f, 1.4f},
                                              Vector3{-0.8f, 0.f, -1.4f}, Vector3{0.8f, 0.f, -1.4f}};
        for (const Vector3& s : spots) {
            GameObject* w = GameObject::Create("Wheel", car);
            w->transform()->SetLocalPosition(s);
            w->AddComponent<WheelCollider>();
        }
        auto* vc = car->AddComponent<VehicleController>();
        vc->aiDriven = true;
        vc->topSpeed = 15.f;
        vc->gasInput = 0.6f;
        vc->steerInput = 0.3f; // circles of some 25 units: the cars keep apart
    }
}

void BM_DrivingCarsFrame(benchmark::State& state) {
    const int cars = static_cast<int>(state.range(0));
    SetLogQuiet(true);
    EngineOptions options;
    options.inMemoryStore = true;
    Engine e(options);
    SceneManager::Register("PhysicsBench", [cars] { BuildCars(cars); });
    e.Boot("PhysicsBench");
    // 120 steps are 2 s of simulated time, run before the timed loop so the drop onto the wheels
    // doesn't count.
    for (int i = 0; i < 120; ++i)
        e.Step(1.f / 60.f); // settle and get rolling
    // Taken after the warm-up, so allocations made while building and settling the scene stay out
    // of allocs_per_frame.
    const long long before = bench_support::AllocationCount();
    for (auto _ : state)
        e.Step(1.f / 60.f);
    const double allocs = static_cast<double>(bench_support::AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
    state.counters["cars"] = cars;
    // kIsRate divides by elapsed time and kInvert flips the result into seconds per car and frame:
    // 1,000 frames of 50 cars in 2 s give 2 / 50,000 = 0.00004, or 40 µs.
    state.counters["us_per_car"] = benchmark::Counter(static_cast<double>(state.iterations()) * cars,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel("bodies " + std::to_string(PhysicsWorld::Get().bodyCount()));
}

// With --benchmark_repetitions the spread of the repetitions: fastest and slowest next to the median.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
// Dereferences the result, so the list must not be empty.
double Slowest(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }
void WithSpread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", Fastest)->ComputeStatistics("max", Slowest);
}

} // namespace

BENCHMARK(BM_DrivingCarsFrame)->Apply(WithSpread)->Arg(8)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
