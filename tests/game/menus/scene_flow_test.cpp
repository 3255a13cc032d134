// Start-up flow and the loading page: splash, hub scene, the stored target and the progress bar.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "game/data/design_data.h"
#include "game/menus/loading_page.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "game/scenes/game_scenes.h"
#include "game/state/game_enums_manager.h"
#include "game/state/sound_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace game;
using engine::GameObject;
using engine::SceneManager;

namespace {

// Atomic because the test writes it while the preparation reads it on a worker thread. It stands
// outside the fixture so that the preparation can use it without capturing anything.
std::atomic<float> gatedProgress{0.f};
std::atomic<bool> gateOpen{false};

// Runs the start-up scenes and the loading page, with frames stepped by the test and the
// preparation of a target going on in a worker thread. Game time alone therefore does not finish a
// load: the loops sleep a real millisecond, step a frame and look again, with a limit on the turns
// so that a stuck load ends in a failed check and not in a hang. The "Gated" target puts the
// worker under the test's control: it reports gatedProgress until gateOpen is set.
class SceneFlow : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameContent();
        // Both values outlive the fixture. A gate left open by an earlier test would let the next
        // load of "Gated" finish at once.
        gatedProgress = 0.f;
        gateOpen = false;
        // A target whose preparation moves only when the test says so.
        SceneManager::Register(
            "Gated", [] { GameObject::Create("InGated"); },
            [](engine::SceneLoadProgress& progress) {
                // Ends only when the gate opens, so a test that starts this load must set gateOpen
                // before it can expect the scene to change.
                while (!gateOpen.load()) {
                    progress.Report(gatedProgress.load());
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
    }

    // Takes the first page found, so it may be called only while the loading page is open.
    LoadingPage* Page() { return GameObject::FindObjectsOfType<LoadingPage>().at(0); }

    // Steps frames until the loading page shows `fraction` of the preparation.
    void WaitForProgress(float reported) {
        gatedProgress = reported;
        for (int i = 0; i < 500; ++i) {
            Frames(1);
            auto& op = Page()->_AsyncProcess;
            // The operation counts the preparation as nine tenths of the load: a report of 0.5
            // appears as 0.45 and a report of 1 as 0.9. The small tolerance absorbs float
            // rounding.
            if (op && op->progress() >= reported * 0.9f - 1e-6f) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(1); // the page reads the progress in its next update
    }
};

TEST_F(SceneFlow, StartUpRunsSplashThenTheHubSceneThenTheMenu) {
    testing_support::MarkWelcomeBonusClaimed(); // a first run stops at the welcome gift
    // The waits are design-time values of assets/flow.json; each change comes within a frame or two.
    const float splash = DesignValue<float>("flow.json", "splash/timeToLoadNextScene", -1.f);
    // A missing entry gives -1, which the checks below stop before it is used as a wait.
    const float hub = DesignValue<float>("flow.json", "hub/loadingTime", -1.f);
    ASSERT_GT(splash, 0.1f);
    ASSERT_GT(hub, 0.1f);
    engine->Boot("Splash");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    Seconds(splash - 0.1f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Splash");
    Seconds(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");
    ASSERT_NE(VARNConfigs::instance->get(), nullptr);
    ASSERT_NE(VARNMoreGames::instance->get(), nullptr);
    // About 0.1 s of the hub's wait has already passed. This step ends 0.1 s before the change is
    // due, and the 0.2 s after it ends 0.1 s past it.
    Seconds(hub - 0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Boot");
    Seconds(0.2f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    // Asked again after the menu has replaced the hub's scene, to show that the objects outlast
    // the scene that made them.
    EXPECT_NE(VARNConfigs::instance->get(), nullptr) << "the hub lives for the whole run";
    EXPECT_NE(VARNMoreGames::instance->get(), nullptr);
    EXPECT_NE(SoundManager::instance->get(), nullptr);
}

TEST_F(SceneFlow, LoadingBeforeAnyTargetWasStoredOpensTheMenu) {
    engine->Boot("Loading");
    Seconds(2.1f);
    // The preparation runs on a worker thread: give it real time.
    for (int i = 0; i < 500 && SceneManager::ActiveSceneName() == "Loading"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
}

TEST_F(SceneFlow, WaitsTwoSecondsThenShowsTheLoadsShareOfTheBar) {
    GameEnumsManager::_SceneToLoad = std::string("Gated");
    engine->Boot("Loading");
    auto* text = GameObject::Find("LoadingText")->GetComponent<engine::Text>();
    auto* bar = GameObject::Find("ProgressBar")->GetComponent<engine::Image>();
    // A marker text: anything the page writes during the wait would replace it.
    text->text = "designed";
    Seconds(1.9f);
    EXPECT_EQ(Page()->_AsyncProcess, nullptr) << "the load began before the 2 s wait";
    EXPECT_EQ(bar->fillAmount, 0.f);
    EXPECT_EQ(text->text, "designed");
    Seconds(0.2f);
    ASSERT_NE(Page()->_AsyncProcess, nullptr);

    const struct {
        float reported, fill;
        const char* text;
    } cases[] = {{0.5f, 0.5f, "50%"}, {1.f, 1.f, "100%"}};
    // The gate is still closed, so even at 100% the page stays open and can be read.
    for (const auto& c : cases) {
        WaitForProgress(c.reported);
        EXPECT_NEAR(bar->fillAmount, c.fill, 1e-5f) << "preparation at " << c.reported;
        EXPECT_EQ(text->text, c.text) << "preparation at " << c.reported;
    }
    // The page goes away with its scene, so the operation is taken from it before the gate opens
    // and can still be asked afterwards.
    auto op = Page()->_AsyncProcess;
    gateOpen = true;
    for (int i = 0; i < 500 && SceneManager::ActiveSceneName() != "Gated"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Gated");
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneFlow, EveryPageOfTheSceneGraphHasARealPage) {
    for (const char* scene : {"MenuScene", "ModeSelection", "LevelSelection", "CharacterSelection", "CarSelection",
                              "GamePlay", "LevelComplete", "LevelFail"}) {
        ASSERT_TRUE(SceneManager::Exists(scene)) << scene;
        // A direct load needs no worker, so a single frame is enough for the change.
        SceneManager::LoadScene(scene);
        Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), scene);
        EXPECT_EQ(GameObject::Find("SceneName"), nullptr) << scene << " still shows a stand-in page";
    }
}

} // namespace
