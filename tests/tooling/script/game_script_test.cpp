// Scripts against the game's own start-up flow and pages, as a tester runs them with
// `herodrive --headless --script FILE`: the flow from the splash, a page's way back to the menu,
// and scripts that must fail.
#include "tooling/drive/drive_script_commands.h"
#include "tooling/script/script_runner.h"

#include "engine/core/scene_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

using namespace engine;

namespace {

class GameScriptTest : public testing_support::EngineTest {
protected:
    void Boot(const char* scene) {
        testing_support::MarkWelcomeBonusClaimed(); // a first run stops at the welcome gift
        game::RegisterGameContent();
        game::RegisterDriveScriptCommands();
        engine->Boot(scene);
    }
    int Run(const std::string& script) {
        out.str({});
        return RunScriptText(*engine, script, "flow.txt", out);
    }
    bool Printed(const std::string& line) const { return out.str().find(line + "\n") != std::string::npos; }
    std::ostringstream out;
};

TEST_F(GameScriptTest, TheSplashLeadsToTheMenu) {
    Boot(game::kFirstScene);
    const int status = Run(R"(# start-up: splash, hub, menu
wait 8
expect-scene MenuScene
expect-visible menuPage
expect-visible TestDriveBtn
expect-hidden BackBtn
prefs-set-int coins 75
prefs-get coins
)");
    EXPECT_EQ(status, kScriptPassed) << out.str();
    EXPECT_TRUE(Printed("scene: Splash -> Boot")) << out.str();
    EXPECT_TRUE(Printed("scene: Boot -> MenuScene")) << out.str();
    EXPECT_TRUE(Printed("prefs-get coins = 75 (int)")) << out.str();
    EXPECT_TRUE(Printed("passed: 7 commands")) << out.str();
}

TEST_F(GameScriptTest, TheFailPagesHomeButtonLeadsThroughLoadingToTheMenu) {
    Boot("LevelFail");
    const int status = Run("wait 2\ntap HomeBtn\n"); // after its entrance
    EXPECT_EQ(status, kScriptPassed) << out.str();
    EXPECT_TRUE(Printed("scene: LevelFail -> Loading")) << out.str();
    // The menu loads in the background, on a worker in real time here (the app's headless runs wait for it).
    for (int i = 0; i < 2000 && engine::SceneManager::ActiveSceneName() != "MenuScene"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frames(1);
    }
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
}

TEST_F(GameScriptTest, APagesBackButtonReturnsToTheMenu) {
    // Every page is a real one now; mode selection's back button leads straight to the menu.
    Boot("ModeSelection");
    const int status = Run("wait 1.5\nexpect-visible BackBtn\ntap BackBtn\nframes 2\nexpect-scene MenuScene\n");
    EXPECT_EQ(status, kScriptPassed) << out.str();
    EXPECT_TRUE(Printed("scene: ModeSelection -> MenuScene")) << out.str();
}

TEST_F(GameScriptTest, ScriptsThatMustFailSayWhereAndWhy) {
    Boot("LevelSelection");
    struct Case {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"frames 1\ntap PlayBtn\n", kScriptFailed,
         "flow.txt:2: FAILED tap PlayBtn: expected a visible, tappable element, found no object named 'PlayBtn'"},
        {"frames 1\n\nexpect-text totalCoinsText 999\n", kScriptFailed,
         "flow.txt:3: FAILED expect-text totalCoinsText: expected \"999\", found \"0\""},
        {"frames 1\nexpect-scene MenuScene\n", kScriptFailed,
         "flow.txt:2: FAILED expect-scene: expected \"MenuScene\", found \"LevelSelection\""},
        {"# nothing yet\nfly-to Moon\n", kScriptError, "flow.txt:2: ERROR unknown command 'fly-to'"},
    };
    for (const Case& c : cases) {
        const int status = Run(c.script);
        EXPECT_EQ(status, c.status) << c.script << out.str();
        EXPECT_TRUE(Printed(c.message)) << "expected the line: " << c.message << "\nfound:\n" << out.str();
        EXPECT_EQ(out.str().find("passed:"), std::string::npos) << out.str();
    }
}

} // namespace
