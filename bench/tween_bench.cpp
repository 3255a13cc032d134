// Cost of the tween step: 10,000 concurrent transform tweens and 10,000 float value tweens of our
// package, next to 10,000 float tweens of the tweeny library, all on ease-out-expo and looping so
// that the count stays constant. Reports ns per tween-update, the ratio to tweeny, and heap
// allocations per frame (counted by the replaced operator new below).
#include "bench/support/allocation_counter.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/internal/tween_system.h"
#include "engine/tween/tween.h"

#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kTweens = 10000;
constexpr float kFrame = 1.f / 60.f;
constexpr int kFrameMs = 16;

std::unique_ptr<engine::Engine> MakeEngine() {
    engine::SetLogQuiet(true);
    engine::EngineOptions options;
    options.inMemoryStore = true;
    return std::make_unique<engine::Engine>(options);
}

// Runs the measured loop and records tweens per frame and allocations per frame.
template <class Step> void Measure(benchmark::State& state, Step step) {
    const long long before = bench_support::AllocationCount();
    for (auto _ : state)
        step();
    const long long allocations = bench_support::AllocationCount() - before;
    state.counters["tweens"] = kTweens;
    state.counters["allocs_per_frame"] =
        state.iterations() ? static_cast<double>(allocations) / static_cast<double>(state.iterations()) : 0.0;
}

// 10,000 objects, each moved by a looping transform tween of its own (1 … 1.6 s).
void AddTransformTweens() {
    for (int i = 0; i < kTweens; ++i) {
        auto* go = engine::GameObject::Create("t");
        engine::Tween::MoveTo(go, {.x = static_cast<float>(i % 100),
                                   .y = 1.f,
                                   .time = 1.f + static_cast<float>(i % 7) * 0.1f,
                                   .looptype = engine::LoopType::loop});
    }
}

// Our tween step alone (the frame's step 6).
void BM_OursTransformTweens(benchmark::State& state) {
    auto e = MakeEngine();
    AddTransformTweens();
    e->Step(kFrame); // past the frame the tweens were asked for
    e->Step(kFrame);
    auto& tweens = e->Service<engine::TweenSystem>();
    e->time().deltaTime = kFrame;
    Measure(state, [&] { tweens.OnTweens(); });
}

// The same tweens inside whole engine frames (time, input, physics, updates, tweens, render).
void BM_OursTransformTweensWholeFrame(benchmark::State& state) {
    auto e = MakeEngine();
    AddTransformTweens();
    e->Step(kFrame);
    e->Step(kFrame);
    Measure(state, [&] { e->Step(kFrame); });
}

// Our float value tweens writing into an array, like tweeny's values below.
void BM_OursFloatTweens(benchmark::State& state) {
    auto e = MakeEngine();
    std::vector<float> values(kTweens, 0.f);
    auto* owner = engine::GameObject::Create("owner");
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        engine::Tween::ValueTo(
            owner,
            {.from = 0.f, .to = 1.f, .time = 1.f, .looptype = engine::LoopType::loop, .onupdate = [slot](float v) {
                 *slot = v;
             }});
    }
    e->Step(kFrame);
    e->Step(kFrame);
    auto& tweens = e->Service<engine::TweenSystem>();
    e->time().deltaTime = kFrame;
    Measure(state, [&] { tweens.OnTweens(); });
    benchmark::DoNotOptimize(values.data());
}

// tweeny: 10,000 float tweens of 1 s on its exponential-out easing, restarted when they end.
void BM_TweenyFloatTweens(benchmark::State& state) {
    using Tw = tweeny::tween<float>;
    std::vector<Tw> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.f).to(1.f).during(1000).via(tweeny::easing::exponentialOut));
    std::vector<float> values(kTweens, 0.f);
    Measure(state, [&] {
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            Tw& t = tweens[i];
            values[i] = t.step(kFrameMs);
            if (t.progress() >= 1.f) t.seek(0);
        }
        benchmark::DoNotOptimize(values.data());
    });
}

// Prints the runs as usual and, at the end, ns per tween-update and the ratios to tweeny.
class TweenReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            const auto tweens = r.counters.find("tweens");
            const auto allocs = r.counters.find("allocs_per_frame");
            if (tweens == r.counters.end() || tweens->second.value <= 0) continue;
            const double ns = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit) * 1e9;
            results_[r.benchmark_name()] = {ns / tweens->second.value,
                                            allocs == r.counters.end() ? 0.0 : allocs->second.value};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto peer = results_.find("BM_TweenyFloatTweens");
        std::printf("\n%-36s %14s %12s %18s\n", "benchmark", "ns/tween-update", "vs tweeny", "allocations/frame");
        for (const auto& [name, r] : results_) {
            const double ratio = peer != results_.end() && peer->second.ns > 0 ? r.ns / peer->second.ns : 0.0;
            std::printf("%-36s %14.2f %11.2fx %18.2f\n", name.c_str(), r.ns, ratio, r.allocs);
        }
        // Shows the counter is live: setting up the engines and tweens allocates plenty.
        std::printf("allocations counted over the whole run: %lld\n", bench_support::AllocationCount());
    }

private:
    struct Result {
        double ns = 0;
        double allocs = 0;
    };
    std::map<std::string, Result> results_;
};

} // namespace

BENCHMARK(BM_OursTransformTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursTransformTweensWholeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OursFloatTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenyFloatTweens)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TweenReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
