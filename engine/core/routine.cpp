/*
 * Records in a suspending routine's promise what it waits for and the frame it stopped in.
 * Awaiting another routine hands that one's coroutine to the world under the same owner, linked to
 * the parent by a shared flag.
 */
#include "engine/core/routine.h"

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/internal/world.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy(); // never started
}

static RoutineWait& Suspend(Routine::Handle h) {
    RoutineWait& w = h.promise().wait;
    // Resetting first drops the operation or child flag that the previous wait held.
    w = {};
    w.frame = Engine::Current().time().frameCount;
    return w;
}

void Routine::await_suspend(Handle parent) {
    RoutineWait& w = Suspend(parent);
    w.kind = WaitKind::Child;
    Handle child = Release();
    w.childDone = child.promise().done;
    Component* owner = parent.promise().owner.get();
    if (!owner) {
        // Release left this Routine empty, so without an owner nothing else would free the child.
        child.destroy();
        return;
    }
    Engine::Current().world().StartRoutine(*owner, child);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait& w = Suspend(h);
    w.kind = WaitKind::Seconds;
    // At game time 10 a wait of 2 seconds ends at 12.
    w.until = Engine::Current().time().time + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h).kind = WaitKind::Frame; }

void OperationAwaiter::await_suspend(Routine::Handle h) const {
    RoutineWait& w = Suspend(h);
    w.kind = WaitKind::Operation;
    w.operation = operation;
}

} // namespace engine
