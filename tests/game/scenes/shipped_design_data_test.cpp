// The design files the game ships with read cleanly: building every scene and mode that reads
// them says nothing about a wrong, missing or out-of-range value.
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Mode = game::ModeSelectManager::ModeType;

// Collects each log message tagged "data" while scenes are built and expects none by the end of
// the test. SetUp registers the listener before a test boots anything, so complaints made during
// loading are caught too. The scene name checks make sure that the silence comes from scenes that
// really opened.
class ShippedDesignData : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        listener_ = engine::AddLogListener([this](std::string_view tag, std::string_view message) {
            // The message arrives as a view, so it is copied into a string that outlives the call.
            if (tag == "data") said.emplace_back(message);
        });
    }
    void TearDown() override {
        // The listener writes into this fixture, so it is removed before the base class tears the
        // rest down.
        engine::RemoveLogListener(listener_);
        EngineTest::TearDown();
    }
    std::vector<std::string> said;

private:
    int listener_ = 0;
};

TEST_F(ShippedDesignData, EveryModeOfThePlaySceneReadsItsFilesWithoutAComplaint) {
    for (Mode mode : {Mode::Levels, Mode::freeRoam, Mode::multiplayer, Mode::specialEvent}) {
        MakeEngine();
        gameplay_test::StartGamePlay(*engine, static_cast<int>(mode), 15, 19);
        Seconds(1.f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlay");
    }
    // Messages pile up over all four modes and are judged once, so a failure prints the complaints
    // of each mode together.
    EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
}

TEST_F(ShippedDesignData, TheStartUpFlowAndTheTestDriveReadTheirFilesWithoutAComplaint) {
    game::RegisterGameContent();
    // With the welcome gift already claimed, the flow runs from the splash to the menu without a
    // tap.
    testing_support::MarkWelcomeBonusClaimed();
    engine->Boot("Splash");
    Seconds(6.f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    engine::SceneManager::LoadScene("TrafficTest");
    Seconds(2.f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TrafficTest");
    EXPECT_TRUE(said.empty()) << testing::PrintToString(said);
}

} // namespace
