// Trigger volumes of levels and maps, entered by moving the player's body into them on real physics.
#include "engine/core/scene_manager.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/flow_scenes.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/stand_in_scenes.h"

using namespace game;
using engine::GameObject;
using engine::SceneManager;
using engine::Vector3;
using Mode = ModeSelectManager::ModeType;
using Kind = BaseTrigger::ThemeType;

namespace {

class BaseTriggerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::RegisterStandInScenes();
    }

    // A controller, a player body parked away from everything, and one trigger of `kind` at z = 50.
    void Boot(Mode mode, int level, Kind kind) {
        // Both are static and outlive an engine, so they are set at each boot, before the scene is
        // built.
        ModeSelectManager::modetype = mode;
        GameEnumsManager::currentLevelNumber = level;
        // `kind` is captured by value because the registered builder is kept after Boot returns.
        SceneManager::Register("TriggerRig", [this, kind] {
            manager = drive_test::MakeManager();
            car = drive_test::MakePlayerBody("PlayerCar", Vector3(0.f, 0.5f, -50.f));
            manager->myPlayerCar = car;
            auto* levelObj = drive_test::MakeLevel("Level", 100.f, 3);
            confetti = GameObject::Create("Confetti", levelObj);
            confetti->SetActive(false);
            levelObj->GetComponent<LevelData>()->confettiParticles.emplace_back(confetti.get());
            // All 15 slots hold the same level, so the drive finds it whichever slot the level
            // number or a draw picks.
            manager->gameLevels.assign(15, levelObj);
            manager->inGameCars.emplace_back(car.get());
            auto* map = GameObject::Create("City1Map")->AddComponent<SpawnpointContainer>();
            auto* spawn = GameObject::Create("City1Spawn", map->gameObject());
            // Far from both the parking place and the trigger, so a car found here was placed and
            // did not get here by DriveIn or DriveOut.
            spawn->transform()->SetPosition(Vector3(300.f, 0.5f, 300.f));
            map->spawnPoints.emplace_back(spawn);
            manager->spawnpointcontainer = map;
            // The gate test reads these two numbers back as the popup's texts "60" and "700".
            manager->seconds = 60.f;
            manager->reachTargetScore = 700;
            trigger = drive_test::MakeTriggerBox("Trigger", Vector3(0.f, 0.5f, 50.f), Vector3(10.f, 4.f, 4.f));
            trigger->AddComponent<BaseTrigger>()->themetype = kind;
        });
        engine->Boot("TriggerRig");
        // Two frames with the car 100 units short of the volume, so the later move counts as an
        // entry.
        Frames(2);
    }

    // Sets the body down at the centre of the volume; the physics steps of the next two frames
    // find the overlap. Those frames also count towards any delay the trigger starts.
    void DriveIn() {
        car->transform()->SetPosition(Vector3(0.f, 0.5f, 50.f));
        Frames(2);
    }
    void DriveOut() {
        car->transform()->SetPosition(Vector3(0.f, 0.5f, -50.f));
        Frames(2);
    }
    std::string Scene() const { return SceneManager::ActiveSceneName(); }

    // Filled by the scene builder, so each Boot points them at the new scene's objects.
    engine::Ref<InGameManager> manager;
    engine::Ref<GameObject> car, trigger, confetti;
};

TEST_F(BaseTriggerTest, GateOpensTheMissionThreeSecondsLaterAndNeverFiresAgain) {
    Boot(Mode::freeRoam, 1, Kind::City1);
    DriveIn();
    // With the frames of DriveIn about 2.93 s have passed, just under the 3 s delay; the next 0.2
    // s brings it to about 3.13 s.
    Seconds(2.9f);
    EXPECT_FALSE(manager->missionPage->activeSelf()) << "not before 3 s";
    Seconds(0.2f);
    ASSERT_TRUE(manager->missionPage->activeSelf()) << "the mission popup at t + 3 s";
    EXPECT_EQ(manager->missionSecondsTxt->text, "60");
    EXPECT_EQ(manager->missionRewardsTxt->text, "700");
    EXPECT_EQ(car->transform()->position(), Vector3(300.f, 0.5f, 300.f)) << "placed at the City1 spawn point";
    // The spent gate has its collider off. The second drive below checks the same rule by what the
    // player would see.
    EXPECT_FALSE(trigger->GetComponent<engine::BoxCollider>()->enabled());
    // Closed by hand, so that a second opening would show.
    manager->missionPage->SetActive(false);
    DriveOut();
    DriveIn();
    Seconds(3.5f);
    EXPECT_FALSE(manager->missionPage->activeSelf()) << "the gate fired once";
}

TEST_F(BaseTriggerTest, OnlyThePlayerTriggers) {
    Boot(Mode::Levels, 4, Kind::levelFail);
    // The tag goes after boot and before the entry: body and volume still overlap, and the tag
    // alone decides.
    car->tag = "Untagged";
    DriveIn();
    EXPECT_EQ(manager->preLfCount, 0) << "an untagged body is ignored";
}

TEST_F(BaseTriggerTest, FailZoneEndsLevelTwoAfterTwoSecondsAndOpensThePopupOnLevelFive) {
    Boot(Mode::Levels, 2, Kind::levelFail);
    DriveIn();
    EXPECT_FALSE(manager->preLevelFail->activeSelf());
    Seconds(1.9f);
    EXPECT_EQ(Scene(), "TriggerRig");
    Seconds(0.2f);
    EXPECT_EQ(Scene(), "LevelFail") << "level 2 ends 2 s after the fall";

    // Level 5 needs a new engine, because the first half ended in another scene. Boot then refills
    // `manager` and the other handles, and preLfCount counts from 0 again.
    MakeEngine();
    testing_support::RegisterStandInScenes();
    Boot(Mode::Levels, 5, Kind::levelFail);
    DriveIn();
    // Checked two frames after the entry, so there is no 2 s wait as on level 2.
    EXPECT_TRUE(manager->preLevelFail->activeSelf()) << "level 5 opens the extra-chance popup at once";
    EXPECT_EQ(manager->preLfCount, 1);
}

TEST_F(BaseTriggerTest, FinishShowsConfettiAndLoadsLevelCompleteInCareerAndSpecialEvent) {
    for (Mode mode : {Mode::Levels, Mode::specialEvent, Mode::multiplayer}) {
        // Each pass ends in LevelComplete, so the next mode starts from a new engine.
        MakeEngine();
        testing_support::RegisterStandInScenes();
        Boot(mode, 3, Kind::levelComplete);
        DriveIn();
        // Multiplayer shows no confetti, yet the finish still loads LevelComplete after the same 2
        // s.
        EXPECT_EQ(confetti->activeSelf(), mode != Mode::multiplayer) << "mode " << static_cast<int>(mode);
        Seconds(1.9f);
        EXPECT_EQ(Scene(), "TriggerRig");
        Seconds(0.2f);
        EXPECT_EQ(Scene(), "LevelComplete") << "mode " << static_cast<int>(mode);
    }
}

TEST_F(BaseTriggerTest, CheckpointAdvancesTheLevelWalkInCareerModes) {
    for (Mode mode : {Mode::Levels, Mode::specialEvent, Mode::multiplayer}) {
        MakeEngine();
        testing_support::RegisterStandInScenes();
        Boot(mode, 3, Kind::levelCheckpointTrigger);
        DriveIn();
        ASSERT_TRUE(manager->myLevelData || mode == Mode::multiplayer);
        const int expected = mode == Mode::multiplayer ? 0 : 1;
        // Multiplayer may have no level data, which reads as a count of 0. The assertion above
        // keeps a missing level from passing unnoticed in the other two modes.
        const int found = manager->myLevelData ? manager->myLevelData->checkpointCount : 0;
        EXPECT_EQ(found, expected) << "mode " << static_cast<int>(mode);
    }
}

TEST_F(BaseTriggerTest, SpecialEventFailZoneOpensThePopupOfItsDrawnLevel) {
    Boot(Mode::specialEvent, 1, Kind::levelFail); // the menus' level 1 does not make it a first level
    DriveIn();
    EXPECT_TRUE(manager->preLevelFail->activeSelf()) << "the extra-chance popup opens at once";
    // Longer than the 2 s after which a fail on level 2 loads LevelFail, so the unchanged scene
    // shows that no delayed load is pending.
    Seconds(2.5f);
    EXPECT_EQ(Scene(), "TriggerRig");
}

TEST_F(BaseTriggerTest, FreeRoamCheckpointAdvancesTheMapWalk) {
    Boot(Mode::freeRoam, 1, Kind::freeRoamCheckpointTrigger);
    SpawnpointContainer* map = SpawnpointContainer::instance->get();
    ASSERT_NE(map, nullptr);
    auto* first = GameObject::Create("FreeCp1");
    auto* second = GameObject::Create("FreeCp2");
    // Starts off, so finding it on afterwards is the work of the walk.
    second->SetActive(false);
    map->freeRoamCheckpoints = {first, second};
    // The entered volume is neither of the two checkpoints. The walk goes by its own count: the
    // first entry makes `first` the current one, turns it off and turns `second` on.
    DriveIn();
    EXPECT_EQ(map->freeCheckpointCount, 1);
    EXPECT_EQ(map->currentFreeRoamCheckpoint.get(), first);
    EXPECT_FALSE(first->activeSelf()) << "the passed free-roam checkpoint goes off as a whole";
    EXPECT_TRUE(second->activeSelf());
    // Past the 3 s a gate waits before it opens the mission popup.
    Seconds(3.5f);
    EXPECT_FALSE(manager->missionPage->activeSelf()) << "a checkpoint is no gate";
}

TEST_F(BaseTriggerTest, MultiplayerFailZoneLoadsLevelFailTwoSecondsLaterWithoutThePopup) {
    // Level 5 opens the popup in career mode, so here the mode and not the level keeps it shut.
    Boot(Mode::multiplayer, 5, Kind::levelFail);
    DriveIn();
    EXPECT_FALSE(manager->preLevelFail->activeSelf());
    EXPECT_EQ(manager->preLfCount, 0);
    Seconds(1.9f);
    EXPECT_EQ(Scene(), "TriggerRig");
    Seconds(0.2f);
    EXPECT_EQ(Scene(), "LevelFail");
}

} // namespace
