/*
 * Carries components through their life: waking, starting, updating, running delayed calls and
 * routines, and destruction. Active flags are worked out for a whole subtree first and the hooks
 * run afterwards, so a hook sees settled flags. A component that goes live is queued for Start,
 * and RunStarts then puts it in the update lists if it wants updates. Destroy requests are queued
 * as well, and RunDestruction carries them out, then closes the gaps in the lists and frees dead
 * routine frames. The queues hold Ref handles that are tested before use, because a target may be
 * gone when its turn comes.
 */
#include "engine/core/internal/world.h"

#include "engine/base/log.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The hooks run from the destructor's body, while the world's own lists still exist for them to
// use.
World::~World() { DestroyEverything(); }

// The Transform goes in as the first component, and components_ owns it; transform_ is only a
// shortcut to it. A child takes its parent's scene id, a root the current one. The parent link
// must be made before RefreshActivation, which asks for the parent's active state.
GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto* object = new GameObject(std::move(name));
    auto transform = std::make_unique<Transform>();
    object->transform_ = transform.get();
    transform->gameObject_ = object;
    object->components_.push_back(std::move(transform));
    object->sceneId_ = parent ? parent->sceneId_ : currentSceneId_;
    objects_.push_back(object);
    if (parent) {
        object->transform_->parent_ = parent->transform_;
        parent->transform_->children_.push_back(object->transform_);
    }
    RefreshActivation(*object);
    return object;
}

// Closes one level of nested construction, and only the outermost call wakes what was queued. At
// depth 2 the first call leaves 1 and returns; the second reaches 0 and runs the hooks. An object
// queued twice is woken once, since UpdateLive checks awoken_ and live_.
void World::EndConstruction() {
    assert(constructionDepth_ > 0);
    if (--constructionDepth_ > 0) return;
    // Wake in creation order; each refresh covers the object's subtree.
    for (std::size_t i = 0; i < pendingActivation_.size(); ++i)
        if (GameObject* object = pendingActivation_[i].get()) RunActivationHooks(*object);
    pendingActivation_.clear();
}

// The active flags are settled at once, even during construction; only the hooks wait for
// EndConstruction.
void World::RefreshActivation(GameObject& object) {
    const GameObject* parent = object.parentObject();
    const bool parentActive = parent ? parent->activeInHierarchy() : true;
    ComputeActive(object, parentActive);
    if (constructionDepth_ > 0) {
        pendingActivation_.emplace_back(&object);
        return;
    }
    RunActivationHooks(object);
}

// Under an inactive parent, a child with activeSelf_ true still gets false, and passes that on to
// its own children.
void World::ComputeActive(GameObject& object, bool parentActive) {
    object.activeInHierarchy_ = parentActive && object.activeSelf_;
    for (Transform* child : object.transform()->children())
        ComputeActive(*child->gameObject(), object.activeInHierarchy_);
}

void World::RunActivationHooks(GameObject& object) {
    if (object.destroyRequested()) return;
    // Components may be added while hooks run; index so new ones are covered too.
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        UpdateLive(*object.components_[i]);
    // A copy, because a hook may add or move children and so change the vector being walked.
    const std::vector<Transform*> children = object.transform()->children();
    for (Transform* child : children)
        RunActivationHooks(*child->gameObject());
}

// Brings one component in line with its object's state and its own enabled_ flag. Awake runs once,
// at the first activation, even for a disabled component. OnEnable and OnDisable run only when
// live_ flips, so calling this again without a change fires no hook.
void World::UpdateLive(Component& c) {
    GameObject& object = *c.gameObject_;
    if (c.destroyRequested()) return;
    if (object.activeInHierarchy() && !c.awoken_) {
        // Set before the call, so that a nested UpdateLive from inside Awake does not run it
        // again.
        c.awoken_ = true;
        c.Awake();
        if (c.destroyRequested()) return;
    }
    // Worked out after Awake, which may itself have disabled the component or its object.
    const bool want = object.activeInHierarchy() && c.enabled_;
    if (want && !c.live_) {
        c.live_ = true;
        // A component switched off and on before its Start is still in the queue; the flag keeps
        // it from being listed twice.
        if (!c.started_ && !c.queuedForStart_) {
            c.queuedForStart_ = true;
            startQueue_.emplace_back(&c);
        }
        c.OnEnable();
    } else if (!want && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    // Disabling the component alone leaves its routines running; they end when the object goes
    // inactive.
    if (!object.activeInHierarchy()) StopRoutines(c);
}

// On an inactive object nothing happens yet: Awake comes with the object's activation, which
// visits its whole component list.
void World::OnComponentAdded(Component& component) {
    if (!component.gameObject_->activeInHierarchy()) return;
    if (constructionDepth_ > 0) {
        pendingActivation_.emplace_back(component.gameObject_);
        return;
    }
    UpdateLive(component);
}

void World::OnComponentEnabledChanged(Component& component) {
    if (constructionDepth_ > 0) return; // the pending activation covers it
    UpdateLive(component);
}

// --- delayed calls -------------------------------------------------------------------

void World::ScheduleInvoke(Component& owner, InvokeKey key, double due, std::function<void()> call) {
    // The sequence number keeps calls with the same due time in the order they were scheduled.
    invokes_.push_back({Ref<Component>(&owner), key, due, invokeSequence_++, std::move(call)});
}

// A null key matches all calls of the owner.
void World::CancelInvoke(const Component& owner, const InvokeKey* key) {
    std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.owner.get() == &owner && (!key || e.key == *key); });
    std::erase_if(dueInvokes_,
                  [&](const InvokeEntry& e) { return e.owner.get() == &owner && (!key || e.key == *key); });
}

bool World::IsInvoking(const Component& owner, const InvokeKey& key) const {
    for (const auto& e : invokes_)
        if (e.owner.get() == &owner && e.key == key) return true;
    return false;
}

void World::RunInvokes(double now) {
    if (invokes_.empty()) return;
    constexpr double kSlack = 1e-6; // frame times summed in floating point land a hair early or late
    dueInvokes_.clear();
    // Due entries are moved out before any call runs. A call may therefore schedule another, which
    // lands in invokes_ and waits for the next RunInvokes even if it is already due.
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        // With due 1.0, a now of 0.9999995 runs the call and 0.99999 leaves it waiting.
        if (it->due <= now + kSlack) {
            dueInvokes_.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    // Entries (due 2.0, sequence 5), (1.5, 7) and (2.0, 3) run as 7, 3, 5.
    std::sort(dueInvokes_.begin(), dueInvokes_.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // A call may cancel later ones (CancelInvoke erases from dueInvokes_ too), so pop from the front.
    while (!dueInvokes_.empty()) {
        // The entry is taken out of the vector first, since the call may change dueInvokes_ while
        // it runs.
        InvokeEntry entry = std::move(dueInvokes_.front());
        dueInvokes_.erase(dueInvokes_.begin());
        Component* owner = entry.owner.get();
        if (owner && !owner->destroyRequested()) entry.call();
    }
}

// --- routines --------------------------------------------------------------------------

void World::StartRoutine(Component& owner, Routine::Handle handle) {
    if (!owner.gameObject_->activeInHierarchy()) {
        Log("core", "a routine cannot start on an inactive object: " + owner.gameObject_->name);
        // The handle is handed over with the call, so a refused routine's frame has to be freed
        // here.
        handle.destroy();
        return;
    }
    handle.promise().owner = Ref<Component>(&owner);
    handle.promise().wait = {};
    // Listed before the first resume, so that StopRoutines finds the routine even when its own
    // body calls it. The body may also start others and make the vector reallocate, hence the
    // index below instead of a reference.
    routines_.push_back({Ref<Component>(&owner), handle, false});
    const std::size_t index = routines_.size() - 1;
    handle.resume();
    if (handle.done()) {
        routines_[index].dead = true;
        routinesDirty_ = true;
    }
}

// Only marks the entries. RunRoutines may be walking the vector by index at this moment, so
// nothing may be erased here.
void World::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (!r.dead && r.owner.get() == &owner) {
            r.dead = true;
            routinesDirty_ = true;
        }
}

// A routine suspended in frame 10 resumes in frame 11 at the earliest, even if its time is already
// up. A missing operation or child flag counts as finished, so the routine does not wait for ever.
static bool WaitIsOver(const RoutineWait& w, std::uint64_t frame, double now) {
    if (frame <= w.frame) return false; // never resume in the frame of the suspension
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::Frame:
        return true;
    case WaitKind::Seconds:
        return w.until <= now + 1e-6;
    case WaitKind::Operation:
        return !w.operation || w.operation->isDone();
    case WaitKind::Child:
        return !w.childDone || *w.childDone;
    }
    return true;
}

void World::RunRoutines(std::uint64_t frame, double now) {
    // Routines started while this runs are appended; they waited in this frame, so skip them.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner.get();
        if (!owner || owner->destroyRequested()) {
            routines_[i].dead = true;
            routinesDirty_ = true;
            continue;
        }
        // Copied out, because the resumed body may start routines and move the entries in memory.
        Routine::Handle h = routines_[i].handle;
        if (!WaitIsOver(h.promise().wait, frame, now)) continue;
        // Cleared before the resume, as the body sets its next wait while it runs.
        h.promise().wait = {};
        h.resume();
        if (h.done()) {
            routines_[i].dead = true;
            routinesDirty_ = true;
        }
    }
    CollectDeadRoutines();
}

void World::CollectDeadRoutines() {
    if (!routinesDirty_) return;
    routinesDirty_ = false;
    // Destroy dead frames only here, outside any resume, so a routine that stopped itself is safe.
    std::vector<Routine::Handle> doomed;
    // The entries leave the list before their frames are destroyed: destroying a frame runs the
    // destructors of its locals, and these may come back to the world.
    std::erase_if(routines_, [&](RoutineEntry& r) {
        if (r.dead) doomed.push_back(r.handle);
        return r.dead;
    });
    for (auto h : doomed)
        h.destroy();
}

// --- start and update passes -------------------------------------------------------------

void World::RunStarts() {
    if (startQueue_.empty()) return;
    // The batch and the queue trade buffers, so a frame with components waiting to start
    // allocates nothing once both have grown.
    startBatch_.clear();
    // A component that goes live during a Start lands in the emptied queue and has its turn at the
    // next RunStarts.
    startBatch_.swap(startQueue_);
    for (auto& ref : startBatch_) {
        Component* c = ref.get();
        if (!c || c->destroyRequested() || c->started_) continue;
        if (!c->live_) {
            // queuedForStart_ stays true here, so the next enable does not add a second entry.
            startQueue_.push_back(ref); // disabled again before it started: start on its next enable
            continue;
        }
        c->started_ = true;
        c->queuedForStart_ = false;
        c->Start();
        if (c->destroyRequested()) continue;
        // The stored index lets Unlist find the slot without a search.
        if (c->wantsUpdate_) {
            c->updateIndex_ = static_cast<int>(updaters_.size());
            updaters_.push_back(c);
        }
        if (c->wantsLateUpdate_) {
            c->lateUpdateIndex_ = static_cast<int>(lateUpdaters_.size());
            lateUpdaters_.push_back(c);
        }
    }
    startBatch_.clear();
}

// A disabled component is passed over but keeps its slot, so it returns to the same place in the
// order. Null slots are those Unlist has emptied.
void World::RunUpdates() {
    // The list only changes in RunStarts and in destruction, never during this pass.
    for (Component* c : updaters_)
        if (c && c->live_ && !c->destroyRequested()) c->Update();
}

void World::RunLateUpdates() {
    for (Component* c : lateUpdaters_)
        if (c && c->live_ && !c->destroyRequested()) c->LateUpdate();
}

// Empties the slots instead of erasing them, so a pass in progress and the other components'
// indices stay valid until CompactLists. The index of -1 makes a second call harmless to the
// lists.
void World::Unlist(Component& c) {
    if (c.updateIndex_ >= 0) updaters_[static_cast<std::size_t>(c.updateIndex_)] = nullptr;
    if (c.lateUpdateIndex_ >= 0) lateUpdaters_[static_cast<std::size_t>(c.lateUpdateIndex_)] = nullptr;
    c.updateIndex_ = c.lateUpdateIndex_ = -1;
    listsDirty_ = true;
}

void World::CompactLists() {
    if (!listsDirty_) return;
    listsDirty_ = false;
    // From [A, null, C] this leaves [A, C], so C's stored index must drop from 2 to 1 below.
    std::erase(updaters_, nullptr);
    std::erase(lateUpdaters_, nullptr);
    for (std::size_t i = 0; i < updaters_.size(); ++i)
        updaters_[i]->updateIndex_ = static_cast<int>(i);
    for (std::size_t i = 0; i < lateUpdaters_.size(); ++i)
        lateUpdaters_[i]->lateUpdateIndex_ = static_cast<int>(i);
}

// --- destruction -------------------------------------------------------------------------

void World::RequestDestroy(Object& object, double due) {
    // The object is left untouched until RunDestruction. It may be queued more than once; the
    // later entries then find an empty Ref or a set destroy flag and are skipped.
    if (object.destroyRequested()) return;
    if (due > 0.0) {
        delayedDestroys_.push_back({Ref<Object>(&object), due});
        return;
    }
    destroyQueue_.emplace_back(&object);
}

void World::RunDestruction(double now) {
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (!it->object) {
            it = delayedDestroys_.erase(it);
        } else if (it->due <= now + 1e-6) {
            destroyQueue_.push_back(it->object);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy hooks may destroy more; keep going until nothing is queued.
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        std::vector<Ref<Object>> queue;
        // Swapped out, so that requests made by hooks collect in the empty queue for the next
        // round. Whatever remains after 64 rounds waits for the next call, which keeps hooks that
        // go on destroying from blocking the frame.
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Object* o = ref.get();
            if (!o || o->destroyRequested()) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyNow(*go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (dynamic_cast<Transform*>(c)) {
                    Log("core", "a transform cannot be destroyed on its own; destroy its object");
                    continue;
                }
                DestroyComponentNow(*c);
            }
        }
    }
    CompactLists();
    CollectDeadRoutines();
}

// First of two passes over the subtree: every OnDisable comes before the first OnDestroy, so the
// hooks here still find their neighbours undestroyed.
void World::DisableSubtree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        c.destroyRequested_ = true;
        if (c.live_) {
            c.live_ = false;
            c.OnDisable();
        }
    }
    for (Transform* child : std::vector<Transform*>(object.transform()->children()))
        DisableSubtree(*child->gameObject());
}

void World::DestroyHooksSubtree(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A component that was never awake gets no OnDestroy, so the two hooks stay paired.
        if (c.awoken_) {
            c.awoken_ = false;
            c.OnDestroy();
        }
        StopRoutines(c);
        Unlist(c);
    }
    for (Transform* child : std::vector<Transform*>(object.transform()->children()))
        DestroyHooksSubtree(*child->gameObject());
}

// Lists children before their parent: A holding B holding C gives C, B, A, the order in which
// DestroyNow frees them.
void World::ForgetSubtree(GameObject& object, std::vector<GameObject*>& doomed) {
    for (Transform* child : object.transform()->children())
        ForgetSubtree(*child->gameObject(), doomed);
    doomed.push_back(&object);
}

void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> doomed;
    ForgetSubtree(object, doomed);
    // The whole subtree is marked before any hook runs, so a hook that asks to destroy one of
    // these objects again is turned away by RequestDestroy.
    for (GameObject* o : doomed)
        o->destroyRequested_ = true;
    DisableSubtree(object);
    DestroyHooksSubtree(object);
    // Detach from the parent, then free children before parents.
    if (Transform* parent = object.transform()->parent_) std::erase(parent->children_, object.transform());
    object.transform()->parent_ = nullptr;
    for (GameObject* o : doomed) {
        std::erase(objects_, o);
        // The children were freed earlier in this loop, so these pointers must not outlive them.
        o->transform()->children_.clear();
        delete o;
    }
}

// Runs the same steps as for a whole object, in the same order. The erase at the end frees the
// component, so `c` must not be used afterwards.
void World::DestroyComponentNow(Component& c) {
    c.destroyRequested_ = true;
    if (c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
    if (c.awoken_) {
        c.awoken_ = false;
        c.OnDestroy();
    }
    StopRoutines(c);
    Unlist(c);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

// Only roots are tested for survives_, so a surviving root keeps its whole subtree. The roots are
// gathered first because DestroyNow erases from objects_.
void World::UnloadScene() {
    std::vector<GameObject*> roots;
    for (GameObject* o : objects_)
        if (!o->transform()->parent_ && !o->survives_ && !o->destroyRequested()) roots.push_back(o);
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& ref : refs)
        if (GameObject* o = ref.get()) DestroyNow(*o);
    ++currentSceneId_;
    CompactLists();
    CollectDeadRoutines();
}

// Hooks may create new objects while the old ones go, hence the repeated rounds, limited to eight.
void World::DestroyEverything() {
    for (int round = 0; round < 8 && !objects_.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (GameObject* o : objects_)
            if (!o->transform()->parent_) roots.emplace_back(o);
        for (auto& ref : roots)
            if (GameObject* o = ref.get()) DestroyNow(*o);
    }
    invokes_.clear();
    dueInvokes_.clear();
    // Routines of all owners are marked, so that the collection below frees every remaining frame.
    for (auto& r : routines_)
        r.dead = true;
    routinesDirty_ = true;
    CollectDeadRoutines();
    startQueue_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
}

} // namespace engine
