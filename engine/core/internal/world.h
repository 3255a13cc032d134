#pragma once
// World: the engine's store of live objects and the machinery behind the component
// lifecycle — activation, Start, the update passes, delayed calls, routines and destruction.
// Internal to the engine; game code uses GameObject, Component and Destroy.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class World {
public:
    World() = default;
    ~World();

    GameObject* CreateObject(std::string name, GameObject* parent);
    const std::vector<GameObject*>& objects() const { return objects_; }
    int currentSceneId() const { return currentSceneId_; }

    // While a construction is open (a scene or template builder runs), wake-up hooks wait
    // until the outermost one closes, so builders can set design-time fields first.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // Recomputes active state below `object` and runs the hooks that the change calls for.
    void RefreshActivation(GameObject& object);
    void OnComponentAdded(Component& component);
    void OnComponentEnabledChanged(Component& component);

    void ScheduleInvoke(Component& owner, InvokeKey key, double due, std::function<void()> call);
    void CancelInvoke(const Component& owner, const InvokeKey* key);
    bool IsInvoking(const Component& owner, const InvokeKey& key) const;
    void StartRoutine(Component& owner, Routine::Handle handle);
    void StopRoutines(const Component& owner);

    void RequestDestroy(Object& object, double due);

    // The frame's passes, in Engine::Step order.
    void RunStarts();
    void RunUpdates();
    void RunInvokes(double now);
    void RunRoutines(std::uint64_t frame, double now);
    void RunLateUpdates();
    void RunDestruction(double now);

    // Destroys every object that does not survive scene loads, then opens a new scene id.
    void UnloadScene();
    void DestroyEverything();

private:
    struct InvokeEntry {
        Ref<Component> owner;
        InvokeKey key;
        double due;
        std::uint64_t sequence;
        std::function<void()> call;
    };
    struct RoutineEntry {
        Ref<Component> owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct DelayedDestroy {
        Ref<Object> object;
        double due;
    };

    void ComputeActive(GameObject& object, bool parentActive);
    void RunActivationHooks(GameObject& object);
    void UpdateLive(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DisableSubtree(GameObject& object);
    void DestroyHooksSubtree(GameObject& object);
    void ForgetSubtree(GameObject& object, std::vector<GameObject*>& doomed);
    void Unlist(Component& component);
    void CompactLists();
    void CollectDeadRoutines();

    std::vector<GameObject*> objects_; // owned; creation order
    int constructionDepth_ = 0;
    std::vector<Ref<GameObject>> pendingActivation_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> startBatch_; // the queue being started this frame (its buffer is reused)
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    bool listsDirty_ = false;
    std::vector<InvokeEntry> invokes_;
    std::vector<InvokeEntry> dueInvokes_; // reused each frame
    std::uint64_t invokeSequence_ = 0;
    std::vector<RoutineEntry> routines_;
    bool routinesDirty_ = false;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    int currentSceneId_ = 1;
};

} // namespace engine
