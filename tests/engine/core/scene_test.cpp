// Scene changes: direct loads, background loads with real progress, and survivors.
#include "engine/core/app_static.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "tests/support/engine_test.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace engine;

namespace {

// Registers two scenes of one object each and tells by object name which of them is loaded. A test
// boots a scene, asks for another and steps a frame, because the change is made at the end of the
// frame and not in the call. Later tests hold a background load open with a gate, replace the
// engine to see state reset, and build templates whose components wake only once their builder has
// returned.
class Scenes : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("A", [] { GameObject::Create("InA"); });
        SceneManager::Register("B", [] { GameObject::Create("InB"); });
    }
};

TEST_F(Scenes, DirectLoadHappensAtTheEndOfTheFrame) {
    engine->Boot("A");
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
}

TEST_F(Scenes, UnknownSceneNameKeepsTheActiveScene) {
    engine->Boot("A");
    SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
}

TEST_F(Scenes, SurvivorsLiveAcrossThreeLoadsWhileTheRestGo) {
    engine->Boot("A");
    auto* keeper = GameObject::Create("Keeper");
    // Only the parent is marked to survive; the child has to be kept along with it.
    GameObject::Create("KeeperChild", keeper);
    DontDestroyOnLoad(keeper);
    Ref<GameObject> keep(keeper);
    for (const char* next : {"B", "A", "B"}) {
        // Taken before the load, so it refers to the outgoing scene's object; finding it also
        // shows that the last round really built its scene.
        Ref<GameObject> scenic(GameObject::Find(SceneManager::ActiveSceneName() == "A" ? "InA" : "InB"));
        ASSERT_TRUE(scenic);
        SceneManager::LoadScene(next);
        Frames(1);
        EXPECT_FALSE(scenic) << "scene object survived the load of " << next;
        EXPECT_TRUE(keep);
        EXPECT_NE(GameObject::Find("KeeperChild"), nullptr);
    }
}

TEST_F(Scenes, ReloadBuildsTheActiveSceneAgain) {
    engine->Boot("A");
    // The reload makes a new object of the same name, so Find alone could not tell it from the old
    // one. This reference must turn false.
    Ref<GameObject> first(GameObject::Find("InA"));
    SceneManager::ReloadActiveScene();
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_NE(GameObject::Find("InA"), nullptr);
}

TEST_F(Scenes, BackgroundLoadReportsRealProgressAndWaitsForActivation) {
    // The loader reads this on another thread while the test goes on stepping frames, hence the
    // atomic. It is static so the loader needs no capture, and is set back to 0 in case the test
    // is repeated.
    static std::atomic<int> gate{0};
    gate = 0;
    SceneManager::Register(
        "Heavy", [] { GameObject::Create("InHeavy"); },
        [](SceneLoadProgress& progress) {
            // Loading fills the first nine tenths of the bar, so a reported 0.5 shows as 0.5 * 0.9
            // = 0.45. The last tenth belongs to the activation.
            progress.Report(0.5f);
            while (gate.load() == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    engine->Boot("A");
    auto op = SceneManager::LoadSceneAsync("Heavy");
    op->allowSceneActivation = false;
    // The sleep gives the loader real time and the frame lets the engine take up its report. The
    // limit on rounds turns a stuck load into a failed expectation, not a hang.
    for (int i = 0; i < 200 && op->progress() < 0.45f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.45f);
    EXPECT_FALSE(op->isDone());
    // Lets the loader return; until then it would wait forever.
    gate = 1;
    for (int i = 0; i < 500 && op->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // The loading is finished, so only the activation flag holds the new scene back during these
    // frames.
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A") << "took over without allowSceneActivation";
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Heavy");
    EXPECT_NE(GameObject::Find("InHeavy"), nullptr);
}

AppStatic<int> counterStatic(7);

TEST_F(Scenes, NewEngineResetsAppStaticsAndReseedsRandom) {
    counterStatic = 42;
    // The first draw of the fixture's engine is compared with the first draw after the
    // replacement; they agree only if the new engine starts the generator from the same state.
    const int first = Random::Range(0, 1000000);
    MakeEngine(false, 1);
    EXPECT_EQ(counterStatic.get(), 7);
    EXPECT_EQ(Random::Range(0, 1000000), first);
}

TEST_F(Scenes, TemplatesWakeAfterTheirBuilderAndAtTheirPose) {
    struct Marker : Component {
        int designValue = 0;
        int seenInAwake = -1;
        Vector3 poseInAwake{};
        void Awake() override {
            seenInAwake = designValue;
            poseInAwake = transform()->position();
        }
    };
    Resources::Register("Crate", [] {
        auto* go = GameObject::Create("Crate");
        // designValue is set after AddComponent returns. Were Awake run inside AddComponent, as on
        // an ordinary active object, it would see 0; for a template it waits for the builder and
        // the pose.
        go->AddComponent<Marker>()->designValue = 5;
        return go;
    });
    auto* copy = Instantiate("Crate", Vector3(1, 2, 3), IdentityRotation());
    ASSERT_NE(copy, nullptr);
    auto* m = copy->GetComponent<Marker>();
    EXPECT_EQ(m->seenInAwake, 5);
    EXPECT_EQ(m->poseInAwake, Vector3(1, 2, 3));
    // Copying an instance, not a named template, still has to keep the template's name.
    auto* second = Instantiate(copy, Vector3(0, 0, 9), IdentityRotation());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->prefabName(), "Crate");
    EXPECT_EQ(second->transform()->position(), Vector3(0, 0, 9));
    EXPECT_EQ(Instantiate("NoSuchTemplate", Vector3(0), IdentityRotation()), nullptr);
}

} // namespace
