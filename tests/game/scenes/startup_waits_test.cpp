// The designed start-up waits as a player meets them: a returning player is on the menu soon after
// launch, and a first start meets the terms page no later than the welcome gift and loses neither:
// the gift opens over the terms page, and the terms page stays up over the menu until accepted.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/scene_manager.h"
#include "engine/store/prefs.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

namespace {

using engine::SceneManager;
using engine::UiTestDriver;

class StartupWaits : public testing_support::EngineTest {
protected:
    // Steps frames from the splash until `done` holds or ten seconds pass; the game time it took.
    template <class Done> double RunUntil(Done done) {
        while (!done() && engine->time().unscaledTime < 10.0)
            Frames(1);
        return engine->time().unscaledTime;
    }
};

TEST_F(StartupWaits, AReturningPlayerIsOnTheMenuWithinAboutOneAndAHalfSecondsOfTheFirstFrame) {
    testing_support::MarkWelcomeBonusClaimed();
    game::RegisterGameContent();
    engine->Boot("Splash");
    const double menuAt = RunUntil([] { return SceneManager::ActiveSceneName() == "MenuScene"; });
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    // The window and the first scene take about a tenth of a second before the waits begin.
    EXPECT_LE(menuAt, 1.35) << "the splash and hub waits in assets/flow.json hold a returning player too long";
    EXPECT_GE(menuAt, 1.0) << "the hub waits at least until the terms page could open";
}

TEST_F(StartupWaits, AFirstStartMeetsTheTermsNoLaterThanTheGiftAndLosesNeither) {
    game::RegisterGameContent();
    engine->Boot("Splash");
    const double termsAt = RunUntil([] { return UiTestDriver::IsVisible("UserAgreementPage"); });
    ASSERT_TRUE(UiTestDriver::IsVisible("UserAgreementPage"));
    EXPECT_LT(termsAt, 2.0);
    const double giftAt = RunUntil([] { return UiTestDriver::IsVisible("welcomeBonusPopup"); });
    ASSERT_TRUE(UiTestDriver::IsVisible("welcomeBonusPopup"));
    EXPECT_GE(giftAt, termsAt) << "the welcome gift opened before the terms page";

    for (const char* button : {"TakeBounusBtn", "OkayBtn"}) {
        const engine::TapOutcome tap = UiTestDriver::Tap(*engine, button);
        ASSERT_TRUE(tap.ok) << tap.error;
        EXPECT_TRUE(tap.pressedTarget) << button << " is covered by " << tap.pressedName;
    }
    RunUntil([] { return SceneManager::ActiveSceneName() == "MenuScene"; });
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_EQ(engine::Prefs::GetString("welcomeBonus"), "true");
    ASSERT_TRUE(UiTestDriver::IsVisible("UserAgreementPage")) << "the terms page was lost on the way to the menu";
    const engine::TapOutcome accept = UiTestDriver::Tap(*engine, "GuestBtnClicked");
    ASSERT_TRUE(accept.ok) << accept.error;
    EXPECT_TRUE(accept.pressedTarget) << "the accept button is covered by " << accept.pressedName;
    EXPECT_EQ(engine::Prefs::GetString("useragreement"), "true");
    EXPECT_FALSE(UiTestDriver::IsVisible("UserAgreementPage"));
}

} // namespace
