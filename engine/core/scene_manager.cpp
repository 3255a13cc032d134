/*
 * Holds the scene definitions for the process and carries out scene changes for the engine.
 * Requests only record a pending name or start a worker; the switch itself happens later, in
 * ApplyPendingChange on the engine's side. A switch unloads the old scene, calls onUnloaded,
 * builds the new one and then tells the observer. A worker shares just its operation with the
 * rest, through the atomic progress and prepared_ flag.
 */
#include "engine/core/scene_manager.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/internal/scene_manager_state.h"
#include "engine/core/internal/world.h"

#include <map>

namespace engine {

namespace {
struct SceneDefinition {
    SceneBuilder build;
    ScenePreparer prepare;
};
std::map<std::string, SceneDefinition, std::less<>>& Definitions() {
    static std::map<std::string, SceneDefinition, std::less<>> definitions;
    return definitions;
}
} // namespace

float SceneLoadOperation::progress() const {
    // Preparation fills the first nine tenths: a reported 0.5 reads as 0.45. A failed load is done
    // too, but reads 0.
    if (done_.load()) return failed_ ? 0.f : 1.f;
    return 0.9f * prepare_.fraction();
}

void SceneManager::Register(const std::string& name, SceneBuilder builder, ScenePreparer prepare) {
    Definitions()[name] = {std::move(builder), std::move(prepare)};
}

bool SceneManager::Exists(std::string_view name) { return Definitions().count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (const auto& [name, definition] : Definitions())
        names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name) { Engine::Current().scenes().RequestLoad(name); }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Current().scenes().RequestLoadAsync(name);
}

void SceneManager::ReloadActiveScene() {
    SceneManagerState& s = Engine::Current().scenes();
    s.RequestLoad(s.activeScene());
}

std::string SceneManager::ActiveSceneName() { return Engine::Current().scenes().activeScene(); }

void SceneManager::SetSceneChangeObserver(std::function<void(const std::string&, const std::string&)> observer) {
    Engine::Current().scenes().observer = std::move(observer);
}

// --- engine side -------------------------------------------------------------------------

SceneManagerState::~SceneManagerState() {
    // Destroying a std::thread that is still joinable terminates the process, and a running worker
    // still writes to its operation, so each one is joined before loads_ goes.
    for (auto& load : loads_)
        if (load.worker.joinable()) load.worker.join();
}

void SceneManagerState::Boot(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        Log("scene", "no scene named '" + name + "'");
        return;
    }
    Switch(name, {});
}

void SceneManagerState::RequestLoad(const std::string& name) {
    if (!SceneManager::Exists(name)) {
        Log("scene", "no scene named '" + name + "'; staying in '" + active_ + "'");
        return;
    }
    // There is one slot, so a second request before the change replaces the first.
    pendingDirect_ = name;
    hasPendingDirect_ = true;
}

std::shared_ptr<SceneLoadOperation> SceneManagerState::RequestLoadAsync(const std::string& name) {
    auto operation = std::make_shared<SceneLoadOperation>(name);
    auto it = Definitions().find(name);
    if (it == Definitions().end()) {
        Log("scene", "no scene named '" + name + "'; the background load fails");
        // Set before done_, because progress() looks at failed_ only once done_ reads true.
        operation->failed_ = true;
        operation->done_ = true;
        return operation;
    }
    // The preparation runs on a worker: it only computes and reports progress.
    ScenePreparer prepare = it->second.prepare;
    // A raw pointer is enough for the worker: the loads_ entry keeps the operation alive and is
    // erased only after the worker is joined.
    SceneLoadOperation* op = operation.get();
    std::thread worker([prepare, op] {
        if (prepare) prepare(op->prepare_);
        op->prepare_.Report(1.f);
        op->prepared_ = true;
    });
    loads_.push_back({operation, std::move(worker)});
    return operation;
}

bool SceneManagerState::ApplyPendingChange(const std::function<void()>& onUnloaded) {
    // A direct load goes first; background loads that are ready stay in loads_ for a later call.
    if (hasPendingDirect_) {
        hasPendingDirect_ = false;
        Switch(pendingDirect_, onUnloaded);
        return true;
    }
    if (lockstep_)
        for (auto& load : loads_)
            if (load.worker.joinable()) load.worker.join();
    for (auto it = loads_.begin(); it != loads_.end(); ++it) {
        SceneLoadOperation& op = *it->operation;
        // A load held back by allowSceneActivation is passed over, so one started after it can
        // take over earlier.
        if (!op.prepared_.load() || !op.allowSceneActivation) continue;
        if (it->worker.joinable()) it->worker.join();
        // This copy keeps the operation alive once its entry is erased. The entry goes before the
        // switch because a scene builder may start another background load, which changes loads_
        // and could invalidate the iterator.
        auto operation = it->operation;
        loads_.erase(it);
        Switch(operation->sceneName(), onUnloaded);
        // Set after the switch, so isDone() turns true only when the new scene has been built.
        operation->done_ = true;
        return true;
    }
    return false;
}

void SceneManagerState::Switch(const std::string& name, const std::function<void()>& onUnloaded) {
    // Copied because active_ is overwritten below, while the log and the observer still need the
    // old name. It is empty on the first switch, when there is nothing to unload.
    const std::string previous = active_;
    if (!previous.empty()) {
        world_.UnloadScene();
        if (onUnloaded) onUnloaded();
    }
    active_ = name;
    Log("scene", (previous.empty() ? std::string("(start)") : previous) + " -> " + name);
    Build(name);
    if (observer) observer(previous, name);
}

void SceneManagerState::Build(const std::string& name) {
    auto it = Definitions().find(name);
    if (it == Definitions().end()) return;
    SceneBuilder build = it->second.build; // copy: a builder may register scenes
    world_.BeginConstruction();
    if (build) build();
    world_.EndConstruction();
}

} // namespace engine
