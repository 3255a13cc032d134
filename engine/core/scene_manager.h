#pragma once
// SceneManager: scenes by name. A scene is a builder that creates its objects; an optional
// preparation step (run on a worker thread during a background load) readies its assets.
#include "engine/core/async_operation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Given to a scene's preparation step so it can report how far it has come (0 … 1).
class SceneLoadProgress {
public:
    void Report(float fraction) { fraction_.store(fraction < 0.f ? 0.f : (fraction > 1.f ? 1.f : fraction)); }
    float fraction() const { return fraction_.load(); }

private:
    std::atomic<float> fraction_{0.f};
};

using SceneBuilder = std::function<void()>;
// Runs on a worker thread: may read files and compute, must not touch objects.
using ScenePreparer = std::function<void(SceneLoadProgress&)>;

// A background scene load: progress runs 0 … 0.9 while the scene's assets are prepared,
// stays at 0.9 until allowSceneActivation lets the scene take over, then reads 1.
class SceneLoadOperation final : public AsyncOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}
    bool isDone() const override { return done_.load(); }
    float progress() const override;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManagerState;
    std::string sceneName_;
    SceneLoadProgress prepare_;
    std::atomic<bool> prepared_{false};
    std::atomic<bool> done_{false};
    bool failed_ = false;
};

class SceneManager {
public:
    // Registers (or replaces) a scene for every engine of this process.
    static void Register(const std::string& name, SceneBuilder builder, ScenePreparer prepare = {});
    static bool Exists(std::string_view name);
    // Every registered scene name, sorted.
    static std::vector<std::string> Names();
    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Starts a background load; the scene takes over at the end of the frame in which it is ready.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Loads the active scene again at the end of this frame.
    static void ReloadActiveScene();
    static std::string ActiveSceneName();
    // Called after each scene change with the old and new names (the app logs them).
    static void SetSceneChangeObserver(std::function<void(const std::string& from, const std::string& to)> observer);
};

} // namespace engine
