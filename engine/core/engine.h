#pragma once
// Engine: one run of the app. It owns the world of objects, the clock, the services and the
// backend, and runs frames in a fixed order (see Step).
#include "engine/core/internal/subsystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class World;
class PrefsStore;
class SceneManagerState;

enum class BackendKind { headless, sdl };

struct EngineOptions {
    std::filesystem::path dataDir; // the app's private data folder (prefs.sqlite3 and downloads)
    bool inMemoryStore = false;    // tests: keep the store in memory instead of dataDir
    std::uint32_t seed = 0;        // Random's seed
    BackendKind backend = BackendKind::headless;
    int windowWidth = 1280;
    int windowHeight = 720;
    // Headless only: each frame waits for the background scene loads started so far, so a run
    // gives the same frames on every machine (scripted QA runs). Off, a load's worker runs in
    // real time beside the frames, as with a window.
    bool lockstepLoads = false;
};

struct TimeState {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.f;
    std::uint64_t frameCount = 0;
    double fixedAccumulator = 0.0;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run; asserts that one exists.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Builds the first scene at once.
    void Boot(const std::string& sceneName);
    // Runs one frame of `dt` seconds: time, input, Start, physics, Update, tweens, delayed
    // calls and routines, LateUpdate, destruction, scene change, render.
    void Step(float dt);
    // Runs frames of `dt` until `seconds` of unscaled time have passed (or quit was requested).
    void RunFor(float seconds, float dt = 1.f / 60.f);
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    const EngineOptions& options() const { return options_; }
    World& world() { return *world_; }
    TimeState& time() { return time_; }
    SceneManagerState& scenes() { return *scenes_; }
    PrefsStore* prefs() { return prefs_.get(); }

    // The service of type S, created on first use; it joins the frame from then on.
    template <class S> S& Service() {
        if (auto* found = FindService(typeid(S))) return static_cast<S&>(*found);
        auto owned = std::make_unique<S>();
        S& ref = *owned;
        AddService(typeid(S), std::move(owned));
        return ref;
    }
    template <class S> S* FindService() { return static_cast<S*>(FindService(typeid(S))); }
    // Installs a service built elsewhere (the backend, a scripted advert provider in tests).
    template <class S> S& InstallService(std::unique_ptr<S> service) {
        S& ref = *service;
        AddService(typeid(S), std::move(service));
        return ref;
    }

    static constexpr float kFixedStep = 1.f / 60.f;

private:
    Subsystem* FindService(std::type_index type);
    void AddService(std::type_index type, std::unique_ptr<Subsystem> service);

    EngineOptions options_;
    TimeState time_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManagerState> scenes_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> services_;
    bool quitRequested_ = false;
};

} // namespace engine
