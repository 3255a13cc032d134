// The component lifecycle: wake-up, enable, start, the update passes and destruction.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/engine/core/probe.h"
#include "tests/support/engine_test.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Probe;

namespace {

// Steps small groups of components through the engine and compares their hook calls, in order,
// with one expected string. AddProbe ties a probe to a journal, the tests move on with Frames or
// Seconds, and clearing the journal between phases keeps each comparison to one phase. Taken
// together they fix the order within a frame: Start, every Update, due Invokes, routines, every
// LateUpdate, and last the deferred destruction.
class Lifecycle : public testing_support::EngineTest {
protected:
    Journal j; // outlives the engine, which tears down in TearDown
};

// A probe that has no Update or LateUpdate of its own.
class Quiet : public Component {};

// On an active object AddComponent runs Awake and OnEnable before it returns, while the journal is
// still null, so those two calls go unrecorded. On an inactive object they wait for activation and
// are recorded.
Probe* AddProbe(GameObject* go, Journal& journal, const std::string& label) {
    auto* p = go->AddComponent<Probe>();
    p->journal = &journal;
    p->label = label;
    return p;
}

TEST_F(Lifecycle, AddComponentOnActiveObjectWakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    AddProbe(go, j, "a");
    // The probe's journal is set after Awake ran, so record from here on.
    EXPECT_EQ(j.Joined(), "");
    Frames(1);
    EXPECT_EQ(j.Joined(), "a.Start a.Update a.LateUpdate");
}

TEST_F(Lifecycle, SceneObjectsAllWakeBeforeAnyStarts) {
    // Static so that the scene builder can use it without a capture; it hides the fixture's
    // journal. It outlives the test, so it is cleared first in case the test is repeated.
    static Journal j;
    j.Clear();
    SceneManager::Register("LifecycleScene", [] {
        for (const char* label : {"x", "y"}) {
            auto* p = GameObject::Create(label)->AddComponent<Probe>();
            p->journal = &j; // design-time field set before the hooks run
            p->label = label;
        }
    });
    engine->Boot("LifecycleScene");
    // Waking goes object by object, Awake then OnEnable, while Start, Update and LateUpdate each
    // finish for all objects before the next kind begins.
    EXPECT_EQ(j.Joined(), "x.Awake x.OnEnable y.Awake y.OnEnable");
    j.Clear();
    Frames(1);
    EXPECT_EQ(j.Joined(), "x.Start y.Start x.Update y.Update x.LateUpdate y.LateUpdate");
}

TEST_F(Lifecycle, InactiveObjectGetsNoCallsUntilActivated) {
    auto* go = GameObject::Create("a");
    go->SetActive(false);
    auto* p = AddProbe(go, j, "a");
    Frames(2);
    EXPECT_EQ(j.Joined(), "");
    EXPECT_EQ(p->updates, 0);
    // Awake and OnEnable run inside this call, with the journal already set; Start still waits for
    // the next frame.
    go->SetActive(true);
    EXPECT_EQ(j.Joined(), "a.Awake a.OnEnable");
    j.Clear();
    Frames(1);
    EXPECT_EQ(j.Joined(), "a.Start a.Update a.LateUpdate");
}

TEST_F(Lifecycle, EnableAndDisableAcrossActivationAndEnabledFlag) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* p = AddProbe(child, j, "c");
    Frames(1);
    j.Clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    p->SetEnabled(false);
    // A frame with the component disabled must add neither Update nor LateUpdate to the journal.
    Frames(1);
    p->SetEnabled(true);
    // Awake and Start run once only, OnEnable/OnDisable on every change.
    EXPECT_EQ(j.Joined(), "c.OnDisable c.OnEnable c.OnDisable c.OnEnable");
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndRefsTurnNull) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go);
    AddProbe(go, j, "a");
    AddProbe(child, j, "b");
    // After the frame that removes the objects the raw pointers may not be used; a Ref can still
    // be asked and reads as false.
    Ref<GameObject> ref(go), childRef(child);
    Frames(1);
    j.Clear();
    Destroy(go);
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The doomed objects still get a full frame. Then the whole tree is disabled, parent first,
    // before either object gets OnDestroy.
    EXPECT_EQ(j.Joined(),
              "a.Update b.Update a.LateUpdate b.LateUpdate a.OnDisable b.OnDisable a.OnDestroy b.OnDestroy");
}

TEST_F(Lifecycle, DelayedDestroyWaitsInGameTime) {
    Ref<GameObject> ref(GameObject::Create("a"));
    Destroy(ref.get(), 1.f);
    Seconds(0.9f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0.f);
    Seconds(5.f);
    EXPECT_TRUE(ref) << "a paused game does not count down";
    Time::SetTimeScale(1.f);
    // 0.9 seconds had counted before the pause and the 5 paused ones add nothing, so 0.2 more
    // makes 1.1 and passes the 1 second delay.
    Seconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    auto* go = GameObject::Create("a");
    auto* p = AddProbe(go, j, "a");
    Ref<Probe> ref(p);
    Destroy(p);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
}

TEST_F(Lifecycle, ObjectsCreatedOrDestroyedDuringUpdateDoNotDisturbThePass) {
    struct Spawner : Component {
        int spawned = 0;
        void Update() override {
            // Each spawner should get here once, as it is gone after its first frame. If destroyed
            // objects were still updated in later frames, each would spawn again and the final
            // count of probes would be above three.
            if (spawned++ < 3) {
                GameObject::Create("spawn")->AddComponent<Probe>();
                Destroy(gameObject()); // deferred: the pass goes on
            }
        }
    };
    auto* other = GameObject::Create("other");
    auto* p = AddProbe(other, j, "o");
    GameObject::Create("spawner")->AddComponent<Spawner>();
    GameObject::Create("spawner2")->AddComponent<Spawner>();
    Frames(3);
    // One update per frame: the probe was neither skipped nor called twice while objects came and
    // went during the pass.
    EXPECT_EQ(p->updates, 3);
    EXPECT_EQ(GameObject::FindObjectsOfType<Spawner>().size(), 0u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 3u) << "o plus one spawn per spawner";
}

TEST_F(Lifecycle, FrameOrderUpdateTweensInvokesRoutinesLateUpdate) {
    struct Ordered : Probe {
        // Replaces the probe's own Start, so no Start line appears. The zero delay falls due in
        // the same frame, after Update.
        void Start() override {
            Invoke(&Ordered::Delayed, 0.f);
            StartCoroutine(Body());
        }
        void Delayed() { Note("Invoke"); }
        Routine Body() {
            // The body runs up to here within Start and goes on in the second frame, between
            // Update and LateUpdate.
            co_await NextFrame{};
            Note("Routine");
        }
    };
    auto* o = GameObject::Create("o")->AddComponent<Ordered>();
    o->journal = &j;
    o->label = "o";
    Frames(2);
    EXPECT_EQ(j.Joined(), "o.Update o.Invoke o.LateUpdate o.Update o.Routine o.LateUpdate");
}

TEST_F(Lifecycle, FindAndTagQueriesSeeOnlyActiveObjects) {
    auto* a = GameObject::Create("Player");
    a->tag = "Player";
    auto* b = GameObject::Create("Hidden");
    b->tag = "Player";
    b->SetActive(false);
    EXPECT_EQ(GameObject::Find("Player"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_TRUE(a->CompareTag("Player"));
    auto* child = GameObject::Create("child", b);
    child->AddComponent<Quiet>();
    // The child is active itself but sits under an inactive parent, so it is found only when the
    // search is told to include inactive objects.
    EXPECT_EQ(b->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Quiet>(true), child->GetComponent<Quiet>());
}

} // namespace
