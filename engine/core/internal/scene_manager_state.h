#pragma once
// SceneManagerState: the engine's side of SceneManager — the active scene, the pending
// direct load and the background loads with their worker threads. Internal to the engine.
#include "engine/core/scene_manager.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class World;

class SceneManagerState {
public:
    explicit SceneManagerState(World& world) : world_(world) {}
    ~SceneManagerState();

    void Boot(const std::string& name);
    void RequestLoad(const std::string& name);
    std::shared_ptr<SceneLoadOperation> RequestLoadAsync(const std::string& name);
    const std::string& activeScene() const { return active_; }
    // Step 10: carries out at most one scene change. Returns true if the scene changed.
    bool ApplyPendingChange(const std::function<void()>& onUnloaded);
    // In lockstep (headless runs, whose frames run back to back) a frame waits for the background
    // loads started so far, so a load is ready at the end of the frame that started it on every
    // run, however the worker was scheduled. With a window, frames keep running during a load.
    void SetLockstep(bool lockstep) { lockstep_ = lockstep; }

    std::function<void(const std::string&, const std::string&)> observer;

private:
    struct BackgroundLoad {
        std::shared_ptr<SceneLoadOperation> operation;
        std::thread worker;
    };
    void Build(const std::string& name);
    void Switch(const std::string& name, const std::function<void()>& onUnloaded);

    World& world_;
    std::string active_;
    std::string pendingDirect_;
    bool hasPendingDirect_ = false;
    std::vector<BackgroundLoad> loads_;
    bool lockstep_ = false;
};

} // namespace engine
