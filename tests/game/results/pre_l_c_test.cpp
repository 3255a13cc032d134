// The free-roam result popup in the play scene: half a second after the time is up it opens the
// congratulation popup (target reached or passed) or the lose popup, fixes the score handed on,
// and its button opens the level-complete page directly, which pays that score or a consolation.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/scene_manager.h"
#include "game/driving/play/in_game_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/results/level_complete.h"
#include "game/results/pre_l_c.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

using engine::SceneManager;
using engine::UiTestDriver;
using game::InGameManager;
using game::PreLC;

namespace {

class FreeRoamResult : public testing_support::EngineTest {
protected:
    // A free-roam drive whose time runs out now with `score` points against `target`.
    InGameManager& TimeUp(int score, int target) {
        MakeEngine();
        game::RegisterGameContent();
        game::ModeSelectManager::modetype = game::ModeSelectManager::ModeType::freeRoam;
        engine->Boot("GamePlay");
        Frames(2);
        InGameManager* m = InGameManager::instance->get();
        if (!m) throw std::runtime_error("expected the play-scene controller");
        m->score = score;
        m->reachTargetScore = target;
        m->seconds = 1.f / 60.f;
        m->isTimerStart = true;
        Frames(1);
        return *m;
    }
};

TEST_F(FreeRoamResult, TheDriveAgainstItsTargetDecidesThePopupAndTheScoreHandedOn) {
    struct Case {
        int score, target;
        bool congrats;
    };
    for (const Case c : {Case{640, 500, true}, Case{500, 500, true}, Case{499, 500, false}, Case{0, 500, false}}) {
        InGameManager& m = TimeUp(c.score, c.target);
        const std::string what = std::to_string(c.score) + " of " + std::to_string(c.target);
        ASSERT_TRUE(m.prelevelComplete->activeSelf()) << what << ": expected the result popup at time up";
        InGameManager::FinalScore = -5;
        Seconds(0.4f);
        EXPECT_FALSE(UiTestDriver::IsVisible("congratsPopup") || UiTestDriver::IsVisible("loosePopup"))
            << what << ": expected no decision before half a second";
        EXPECT_EQ(InGameManager::FinalScore.get(), -5) << what;
        Seconds(0.15f);
        EXPECT_EQ(UiTestDriver::IsVisible("congratsPopup"), c.congrats) << what;
        EXPECT_EQ(UiTestDriver::IsVisible("loosePopup"), !c.congrats) << what;
        EXPECT_EQ(PreLC::freeRoamLoose.get(), !c.congrats) << what;
        EXPECT_EQ(InGameManager::FinalScore.get(), c.congrats ? c.score : 0) << what;
        auto* result = m.prelevelComplete->GetComponent<PreLC>();
        if (c.congrats) {
            EXPECT_EQ(result->congratsPriceText->text, std::to_string(c.target))
                << what << ": the popup shows the target";
        } else {
            EXPECT_EQ(result->loosePriceText->text, "0") << what;
        }

        // The popup's button: straight to the level-complete page, which pays the drive.
        const engine::TapOutcome tap = UiTestDriver::Tap(*engine, c.congrats ? "CollectBtnCicked" : "OkayBtnClicked");
        ASSERT_TRUE(tap.ok && tap.pressedTarget) << what << ": " << tap.error;
        EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelComplete") << what << ": expected no loading page between";
        Frames(1);
        game::LevelComplete* page = game::LevelComplete::instance->get();
        ASSERT_NE(page, nullptr);
        if (c.congrats) {
            EXPECT_EQ(page->freeRoamScore, c.score) << what;
        } else {
            EXPECT_TRUE(page->freeRoamScore == 1500 || page->freeRoamScore == 2000 || page->freeRoamScore == 2500 ||
                        page->freeRoamScore == 1000)
                << what << ": expected a consolation, found " << page->freeRoamScore;
        }
        EXPECT_FALSE(PreLC::freeRoamLoose.get()) << what << ": expected the consolation flag spent";
    }
}

TEST_F(FreeRoamResult, TheDecisionIsMadeOnceEvenWhenThePopupIsShownAgain) {
    InGameManager& m = TimeUp(700, 500);
    Seconds(0.6f);
    ASSERT_TRUE(UiTestDriver::IsVisible("congratsPopup"));
    m.score = 100; // the popup goes away and comes back: no second decision
    m.prelevelComplete->SetActive(false);
    m.prelevelComplete->SetActive(true);
    Seconds(0.6f);
    EXPECT_TRUE(UiTestDriver::IsVisible("congratsPopup"));
    EXPECT_FALSE(UiTestDriver::IsVisible("loosePopup"));
    EXPECT_EQ(InGameManager::FinalScore.get(), 700);
}

} // namespace
