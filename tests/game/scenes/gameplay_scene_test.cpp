// Whole-scene tests of "GamePlay" on real physics: career levels driven through their checkpoints
// into the finish within their time, fail zones, the special event, the race and free roam.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/content/race_opponent.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/scenes/gameplay_levels.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using engine::GameObject;
using engine::SceneManager;
using engine::Vector3;
using namespace gameplay_test;

namespace {

constexpr int kFreeRoam = 0, kLevels = 1, kMultiplayer = 2, kSpecialEvent = 3;

class GamePlayScene : public testing_support::EngineTest {
protected:
    game::LevelData& Level() {
        game::LevelData* data = Manager().myLevelData.get();
        if (!data) throw std::runtime_error("expected the level's data, found none");
        return *data;
    }
    // The next checkpoint of the level, then its finish.
    Vector3 NextGoal() {
        game::LevelData& data = Level();
        if (data.checkpointCount < static_cast<int>(data.checkpoints.size()))
            return data.checkpoints[static_cast<std::size_t>(data.checkpointCount)]->transform()->position();
        return GameObject::Find("Finish")->transform()->position();
    }
    // Drives the level's route until the scene changes (or the limit), noting the time left and
    // the checkpoints passed in the last frame of the drive.
    void DriveRoute(float limit) {
        DriveCourse(
            *engine,
            [this] {
                timeLeft = Manager().totalTime;
                passed = Level().checkpointCount;
                return false;
            },
            limit);
    }
    float timeLeft = 0.f;
    int passed = 0;
};

TEST_F(GamePlayScene, CareerLevelsAreDrivenThroughTheirCheckpointsIntoTheFinishInTime) {
    // Early, middle and hard levels, on different vehicles: a steady drive beats each level's time.
    struct Case {
        int level;
        int vehicle;
    };
    for (const Case c : {Case{1, 0}, Case{4, 1}, Case{8, 6}, Case{12, 1}, Case{15, 4}}) {
        MakeEngine();
        StartGamePlay(*engine, kLevels, c.level, c.vehicle);
        const float levelTime = Level().levelTime;
        const int checkpoints = static_cast<int>(Level().checkpoints.size());
        DriveRoute(levelTime + 30.f);
        const float left = timeLeft;
        Seconds(2.5f); // the finish loads its page 2 s after the entry
        EXPECT_EQ(passed, checkpoints) << "level " << c.level << ": expected all " << checkpoints
                                       << " checkpoints passed, found " << passed;
        EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelComplete")
            << "level " << c.level << ": expected the finish to load LevelComplete, found "
            << SceneManager::ActiveSceneName();
        EXPECT_GT(left, 3.f) << "level " << c.level << ": expected the drive to beat the " << levelTime
                             << " s limit with a margin, found " << left << " s left";
    }
}

TEST_F(GamePlayScene, FastVehiclesFinishTheHardLevelsWithoutLeavingTheRamps) {
    // The fastest vehicles once flew off the late ramps or fell off their sides: sampled pairings.
    struct Case {
        int level;
        int vehicle;
    };
    for (const Case c : {Case{11, 2}, Case{14, 2}, Case{13, 10}, Case{14, 10}}) {
        MakeEngine();
        const CourseOutcome out = DriveCareerLevel(*engine, c.level, c.vehicle);
        EXPECT_EQ(out.end, CourseOutcome::End::finished)
            << "vehicle " << c.vehicle << " on level " << c.level << ": expected a finish, found " << Describe(out)
            << " " << out.where;
        EXPECT_GT(out.timeLeft, 3.f) << "vehicle " << c.vehicle << " on level " << c.level
                                     << ": expected a margin over 3 s, found " << out.timeLeft << " s left";
    }
}

TEST_F(GamePlayScene, DrivingIntoWaterEndsEarlyLevelsAndOffersAnExtraChanceLater) {
    struct Case {
        int level;
        bool popup;
    };
    for (const Case c : {Case{2, false}, Case{5, true}}) {
        MakeEngine();
        StartGamePlay(*engine, kLevels, c.level);
        GameObject* water = GameObject::Find("Water1");
        ASSERT_NE(water, nullptr) << "level " << c.level << ": expected a fail zone named Water1, found none";
        const Vector3 pool = water->transform()->position();
        bool inWater = false;
        DriveTowards(
            *engine, [pool] { return pool; },
            [&inWater] {
                // A fail zone on the first levels hands the vehicle to no camera and waits 2 s.
                inWater = Manager().isPreLf || Manager().preLfCount > 0 || inWater;
                return Manager().isPreLf;
            },
            20.f, 0.6f);
        if (c.popup) {
            EXPECT_TRUE(Manager().isPreLf) << "level 5: expected the extra-chance popup open, found it closed";
            EXPECT_EQ(Manager().preLfCount, 1) << "level 5: expected one fail raised, found " << Manager().preLfCount;
            EXPECT_EQ(SceneManager::ActiveSceneName(), "GamePlay");
        } else {
            Seconds(2.5f);
            EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelFail")
                << "level 2: expected the water to end the drive, found " << SceneManager::ActiveSceneName();
        }
    }
}

TEST_F(GamePlayScene, SpecialEventPlaysALateLevelThatCanBeFinished) {
    StartGamePlay(*engine, kSpecialEvent, 1);
    const auto& levels = Manager().gameLevels;
    int active = -1;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i]->activeSelf()) active = static_cast<int>(i) + 1;
    ASSERT_GE(active, 11) << "expected one of levels 11 to 15 switched on, found " << active;
    ASSERT_LE(active, 15) << "expected one of levels 11 to 15 switched on, found " << active;
    EXPECT_FLOAT_EQ(Manager().totalTime + 1.f / 60.f, Level().levelTime)
        << "expected the countdown to start from level " << active << "'s time";
    // The triggers react as in a career level: each checkpoint in turn, then the finish.
    game::LevelData& data = Level();
    for (std::size_t i = 0; i < data.checkpoints.size(); ++i) {
        PlayerVehicle().transform()->SetPosition(data.checkpoints[i]->transform()->position());
        Frames(3);
        EXPECT_EQ(data.checkpointCount, static_cast<int>(i) + 1)
            << "expected checkpoint " << i + 1 << " passed, found " << data.checkpointCount;
    }
    PlayerVehicle().transform()->SetPosition(GameObject::Find("Finish")->transform()->position());
    Seconds(2.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelComplete")
        << "expected the special-event finish to load LevelComplete, found " << SceneManager::ActiveSceneName();
}

TEST_F(GamePlayScene, RaceAgainstThreeOpponentsEndsAtThePlayersFinish) {
    StartGamePlay(*engine, kMultiplayer, 3);
    const auto racers = GameObject::FindObjectsOfType<game::RaceOpponent>();
    ASSERT_EQ(racers.size(), 3u) << "expected three opponents, found " << racers.size();
    for (game::RaceOpponent* racer : racers)
        EXPECT_TRUE(racer->GetComponent<engine::VehicleController>()->aiDriven) << racer->gameObject()->name;
    EXPECT_FALSE(Manager().isStartLevelTimer) << "expected no countdown in a race";
    Seconds(8.f);
    for (game::RaceOpponent* racer : racers)
        EXPECT_GE(racer->nextWaypoint(), 1u) << racer->gameObject()->name << ": expected past the first checkpoint";
    DriveRoute(120.f);
    Seconds(2.5f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelComplete")
        << "expected the player's finish to load LevelComplete, found " << SceneManager::ActiveSceneName();
}

TEST_F(GamePlayScene, FreeRoamGateOpensTheMissionAndPutsTheVehicleInTheDrawnMap) {
    StartGamePlay(*engine, kFreeRoam, 1);
    game::InGameManager& m = Manager();
    ASSERT_NE(m.myTheme.get(), nullptr) << "expected a map drawn at the start";
    const std::string map = m.myTheme->name;
    GameObject* gate = GameObject::Find(map + "Gate");
    ASSERT_NE(gate, nullptr) << "expected the gate of " << map << " open, found none";
    // Up the start ramp and through the gate.
    DriveTowards(
        *engine, [gate] { return gate->transform()->position(); }, [&m] { return m.missionPage->activeSelf(); }, 40.f,
        0.7f);
    Seconds(1.f); // the popup's entrance
    ASSERT_TRUE(m.missionPage->activeSelf()) << "expected the mission popup 3 s after the gate";
    EXPECT_EQ(m.missionSecondsTxt->text, std::to_string(static_cast<int>(m.seconds)));
    const Vector3 at = m.myPlayerCar->transform()->position();
    const Vector3 mapAt = m.myTheme->transform()->position();
    EXPECT_LT(std::hypot(at.x - mapAt.x, at.z - mapAt.z), 180.f)
        << "expected the vehicle on " << map << ", found it at (" << at.x << ", " << at.z << ")";
    m.OnButtonClickEvent("Mission_CloseBtn");
    EXPECT_TRUE(m.isTimerStart) << "expected the countdown running after the popup closes";
    EXPECT_EQ(m.targetValText->text, std::to_string(m.reachTargetScore));
}

TEST_F(GamePlayScene, FreeRoamPropsScoreAndTheTimeUpPopupHandsTheScoreToLevelComplete) {
    StartGamePlay(*engine, kFreeRoam, 1);
    game::InGameManager& m = Manager();
    m.myTheme->GetComponent<game::SpawnpointContainer>()->EnableCity();
    m.SetPlayerToCity1SpawnPoint(); // any map's spawn: the container is the drawn map's
    Seconds(1.5f);
    m.OnButtonClickEvent("Mission_CloseBtn");
    // Through a ring twice: a trigger prop pays on every entry.
    GameObject* ring = GameObject::Find("ScoreRing1");
    ASSERT_NE(ring, nullptr) << "expected the map's scoring rings";
    auto through = [&] {
        PlayerVehicle().transform()->SetPosition(ring->transform()->position() + Vector3(0.f, 0.9f, -8.f));
        Frames(2);
        PlayerVehicle().transform()->SetPosition(ring->transform()->position() + Vector3(0.f, 0.9f, 0.f));
        Frames(3);
    };
    through();
    const int once = m.score;
    through();
    EXPECT_GT(once, 0) << "expected the ring to pay";
    EXPECT_EQ(m.score, 2 * once) << "expected a second pass to pay again, found " << m.score;
    EXPECT_EQ(m.scorePointsText->text, std::to_string(m.score));
    // Time up with the target reached: the result popup congratulates, and its button takes the
    // score to the level-complete page.
    m.reachTargetScore = m.score;
    m.seconds = 0.5f;
    Seconds(0.6f);
    ASSERT_TRUE(m.prelevelComplete->activeSelf()) << "expected the result popup when the time is up";
    // The popup decides half a second later on the score of that moment (the rings still pay).
    for (int frame = 0; frame < 60 && !engine::UiTestDriver::IsVisible("congratsPopup"); ++frame)
        Frames(1);
    const int score = m.score;
    const engine::TapOutcome collect = engine::UiTestDriver::Tap(*engine, "CollectBtnCicked");
    ASSERT_TRUE(collect.ok) << collect.error;
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "LevelComplete");
    EXPECT_EQ(game::InGameManager::FinalScore.get(), score) << "expected the drive's score handed on";
}

} // namespace
