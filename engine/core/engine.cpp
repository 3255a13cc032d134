#include "engine/core/engine.h"

#include "engine/base/log.h"
#include "engine/core/app_static.h"
#include "engine/core/internal/scene_manager_state.h"
#include "engine/core/internal/world.h"
#include "engine/core/random.h"
#include "engine/store/prefs.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
Engine* current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8; // a long frame must not snowball into ever more physics
} // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    assert(!current && "only one Engine may exist at a time");
    current = this;
    AppStaticBase::ResetAll();
    Random::InitState(options_.seed);
    if (options_.inMemoryStore || options_.dataDir.empty())
        prefs_ = PrefsStore::OpenInMemory();
    else
        prefs_ = PrefsStore::Open(options_.dataDir);
    Prefs::Bind(prefs_.get());
    Prefs::SetWriteObserver({}); // a watcher from an earlier run must not see this one
    world_ = std::make_unique<World>();
    scenes_ = std::make_unique<SceneManagerState>(*world_);
    scenes_->SetLockstep(options_.lockstepLoads && options_.backend == BackendKind::headless);
}

Engine::~Engine() {
    // Objects first: their OnDestroy and destructors may still talk to the services.
    world_->DestroyEverything();
    scenes_.reset();
    world_.reset();
    while (!services_.empty())
        services_.pop_back();
    Prefs::Bind(nullptr);
    Prefs::SetWriteObserver({});
    prefs_.reset();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) {
        std::fprintf(stderr, "engine: no Engine exists\n");
        std::abort();
    }
    return *current;
}

Engine* Engine::CurrentOrNull() { return current; }

void Engine::Boot(const std::string& sceneName) { scenes_->Boot(sceneName); }

void Engine::Step(float dt) {
    // 1. Time.
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = dt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    // Services may be created during any hook, so walk them by index.
    auto each = [this](auto&& call) {
        for (std::size_t i = 0; i < services_.size(); ++i)
            call(*services_[i].second);
    };
    // 2. Input.
    each([](Subsystem& s) { s.OnInput(); });
    // 3. Start.
    world_->RunStarts();
    // 4. Physics in fixed steps of game time, then the contacts they found.
    time_.fixedAccumulator += time_.deltaTime;
    int steps = 0;
    while (time_.fixedAccumulator + 1e-7 >= kFixedStep && steps < kMaxFixedStepsPerFrame) {
        time_.fixedAccumulator -= kFixedStep;
        ++steps;
        each([](Subsystem& s) { s.OnFixedStep(kFixedStep); });
    }
    if (steps == kMaxFixedStepsPerFrame) time_.fixedAccumulator = 0.0;
    each([](Subsystem& s) { s.OnAfterPhysics(); });
    // 5. Update. 6. Tweens.
    world_->RunUpdates();
    each([](Subsystem& s) { s.OnTweens(); });
    // 7. Delayed calls and routines (after outside work was polled).
    each([](Subsystem& s) { s.OnPoll(); });
    world_->RunInvokes(time_.time);
    world_->RunRoutines(time_.frameCount, time_.time);
    // 8. LateUpdate. 9. Destruction. 10. Scene change.
    world_->RunLateUpdates();
    world_->RunDestruction(time_.time);
    scenes_->ApplyPendingChange([&] { each([](Subsystem& s) { s.OnSceneUnloaded(); }); });
    // 11. Render and audio.
    each([](Subsystem& s) { s.OnRender(); });
}

void Engine::RunFor(float seconds, float dt) {
    const double end = time_.unscaledTime + seconds - 1e-6;
    while (time_.unscaledTime < end && !quitRequested_)
        Step(dt);
}

Subsystem* Engine::FindService(std::type_index type) {
    for (auto& [t, s] : services_)
        if (t == type) return s.get();
    return nullptr;
}

void Engine::AddService(std::type_index type, std::unique_ptr<Subsystem> service) {
    assert(!FindService(type));
    services_.emplace_back(type, std::move(service));
}

} // namespace engine
