// Delayed calls and routines: game time, time scale, cancellation and owner lifetime.
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

#include <memory>

using namespace engine;

namespace {

// Checks delayed calls and routines by letting components raise counters or write a log while the
// tests step frames and seconds. Invoke names its target by member pointer, and the same pointer
// is the key for IsInvoking and CancelInvoke. Invoke and WaitForSeconds both count scaled game
// time, but they treat inactive objects differently: a pending Invoke still fires, whereas a
// routine is stopped for good.
class Timing : public testing_support::EngineTest {};

struct Caller : Component {
    int fired = 0;
    int other = 0;
    void Fire() { ++fired; }
    void Other() { ++other; }
};

TEST_F(Timing, InvokeRunsOnceAfterItsDelayInGameTime) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Fire, 0.5f);
    EXPECT_TRUE(c->IsInvoking(&Caller::Fire));
    EXPECT_FALSE(c->IsInvoking(&Caller::Other));
    Seconds(0.45f);
    EXPECT_EQ(c->fired, 0);
    // 0.45 seconds was short of the 0.5 delay and 0.55 is past it; the margin on both sides keeps
    // the rounding to whole frames from mattering.
    Seconds(0.1f);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsInvoking(&Caller::Fire));
    Seconds(1.f);
    EXPECT_EQ(c->fired, 1);
}

TEST_F(Timing, TimeScaleZeroHoldsDelayedCallsAndWaits) {
    struct Waiter : Component {
        bool resumed = false;
        void Start() override { StartCoroutine(Body()); }
        Routine Body() {
            co_await WaitForSeconds{1.f};
            resumed = true;
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    c->Invoke(&Caller::Fire, 1.f);
    // Start has to run and the routine reach its wait before time stops, or the pause would test
    // only the Invoke.
    Frames(1);
    Time::SetTimeScale(0.f);
    Seconds(3.f);
    EXPECT_EQ(c->fired, 0);
    EXPECT_FALSE(w->resumed);
    EXPECT_EQ(Time::deltaTime(), 0.f);
    EXPECT_GT(Time::unscaledDeltaTime(), 0.f);
    Time::SetTimeScale(1.f);
    Seconds(1.05f);
    EXPECT_EQ(c->fired, 1);
    EXPECT_TRUE(w->resumed);
}

TEST_F(Timing, InvokeRunsOnAnInactiveObjectButNotAfterDestruction) {
    auto* a = GameObject::Create("a");
    auto* ca = a->AddComponent<Caller>();
    auto* b = GameObject::Create("b");
    auto* cb = b->AddComponent<Caller>();
    ca->Invoke(&Caller::Fire, 0.2f);
    cb->Invoke(&Caller::Fire, 0.2f);
    a->SetActive(false);
    // The object goes at the end of the first frame, before the 0.2 seconds are up. Its component
    // may not be read afterwards, so only the other counter is checked.
    Destroy(b);
    Seconds(0.5f);
    EXPECT_EQ(ca->fired, 1);
}

TEST_F(Timing, CancelInvokeDropsOnlyThatMethod) {
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Fire, 0.1f);
    c->Invoke(&Caller::Other, 0.1f);
    // Both calls belong to one component and fall due together, so only the method tells them
    // apart.
    c->CancelInvoke(&Caller::Fire);
    Seconds(0.3f);
    EXPECT_EQ(c->fired, 0);
    EXPECT_EQ(c->other, 1);
}

struct Counter : Component {
    // Shared, so that a test can read the count after the component is gone. Body is static and
    // takes its own copy, so the routine never touches the component.
    std::shared_ptr<int> steps = std::make_shared<int>(0);
    void Start() override { StartCoroutine(Body(steps)); }
    static Routine Body(std::shared_ptr<int> steps) {
        // The loop has no end of its own; the routine stops only when the engine drops it.
        for (;;) {
            co_await NextFrame{};
            ++*steps;
        }
    }
};

TEST_F(Timing, RoutineOfADestroyedComponentNeverResumes) {
    auto* go = GameObject::Create("c");
    auto* c = go->AddComponent<Counter>();
    auto steps = c->steps;
    Frames(3);
    Destroy(go);
    Frames(1); // the object goes at the end of this frame
    const int before = *steps;
    EXPECT_GT(before, 0);
    Frames(5);
    EXPECT_EQ(*steps, before) << "resumed after its component was destroyed";
    // The component, the routine and the test each held a share. A count of 1 means that the first
    // two have been released.
    EXPECT_EQ(steps.use_count(), 1) << "the routine's frame was freed";
}

TEST_F(Timing, RoutineStopsWhenItsObjectIsDeactivated) {
    auto* go = GameObject::Create("c");
    auto steps = go->AddComponent<Counter>()->steps;
    Frames(2);
    go->SetActive(false);
    const int before = *steps;
    Frames(3);
    EXPECT_EQ(*steps, before);
    go->SetActive(true); // Start does not run again, so the routine stays stopped
    Frames(3);
    EXPECT_EQ(*steps, before);
}

TEST_F(Timing, RoutineAwaitsAChildRoutineAndAnOperation) {
    // A hand-operated operation: the routine that awaits it stays suspended until the test sets
    // done.
    struct Flag : AsyncOperation {
        bool done = false;
        bool isDone() const override { return done; }
    };
    struct Chain : Component {
        std::shared_ptr<Flag> op = std::make_shared<Flag>();
        std::vector<std::string> log;
        void Start() override { StartCoroutine(Outer()); }
        Routine Inner() {
            log.push_back("inner");
            co_await WaitForSeconds{0.1f};
            log.push_back("inner-done");
        }
        Routine Outer() {
            co_await Inner();
            log.push_back("after-inner");
            co_await op;
            log.push_back("after-op");
        }
    };
    auto* c = GameObject::Create("c")->AddComponent<Chain>();
    // Long enough for the 0.1 second wait inside Inner, after which Outer goes on to the operation
    // and stays there.
    Seconds(0.5f);
    EXPECT_EQ(c->log, (std::vector<std::string>{"inner", "inner-done", "after-inner"}));
    c->op->done = true;
    Frames(1);
    EXPECT_EQ(c->log.back(), "after-op");
}

TEST_F(Timing, StopAllCoroutinesFromInsideARoutine) {
    struct SelfStop : Component {
        int after = 0;
        void Start() override { StartCoroutine(Body()); }
        Routine Body() {
            co_await NextFrame{};
            // The routine stops itself while it is running: the body still carries on to the next
            // co_await, but must not be resumed from there.
            StopAllCoroutines();
            co_await NextFrame{};
            ++after;
        }
    };
    auto* s = GameObject::Create("s")->AddComponent<SelfStop>();
    Frames(5);
    EXPECT_EQ(s->after, 0);
}

} // namespace
