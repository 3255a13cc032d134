// The play-scene controller: the level countdown and its read-out, fails and extra chances,
// resets, the pause delay, the character button, the free-roam countdown and spawns.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/driving/play/drive_text.h"
#include "game/driving/play/enable_superheroes.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/garage/character_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/flow_scenes.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/stand_in_scenes.h"

#include <functional>

using namespace game;
using engine::GameObject;
using engine::SceneManager;
using engine::UiTestDriver;
using engine::Vector3;
using Mode = ModeSelectManager::ModeType;

namespace {

// Handles to what the scene builder made, refilled on each build. levels[n - 1] is career level n,
// and `car` must be kept in step by a test that swaps the vehicle.
struct Rig {
    engine::Ref<InGameManager> manager;
    engine::Ref<GameObject> car;
    std::vector<engine::Ref<GameObject>> levels;
};

// Boot sets the mode and level, registers a scene that builds the rig, loads it and runs one
// frame. Tests that go through several cases call MakeEngine and RegisterStandInScenes again
// before each Boot, so that fail counts and scene changes do not carry over. Once a drive has
// ended in another scene, tests read Scene() or a static value and no longer the manager.
class InGameManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::RegisterStandInScenes();
    }

    // Boots a rig with 15 career levels (level n lasts 10 * n seconds) and one vehicle.
    void Boot(Mode mode, int level, std::function<void(Rig&)> extra = {}) {
        // These statics must be set before the scene loads, because the manager picks the level
        // and mode as it starts.
        ModeSelectManager::modetype = mode;
        GameEnumsManager::currentLevelNumber = level;
        // The builder runs later, inside engine->Boot, and stays registered after this function
        // returns, so it needs its own copy of `extra`.
        SceneManager::Register("DriveRig", [this, extra] {
            // Without this, a second Boot in one test would append 15 more levels and levels[3]
            // would still point into the earlier scene.
            rig = Rig{};
            InGameManager* m = drive_test::MakeManager();
            rig.manager = m;
            auto* car = drive_test::MakePlayerBody("PlayerCar", Vector3(5.f, 0.5f, 100.f));
            // Starts switched off, as do the levels below, so a test can tell that the manager
            // switched the chosen ones on.
            car->SetActive(false);
            rig.car = car;
            m->inGameCars.emplace_back(car);
            for (int n = 1; n <= 15; ++n) {
                auto* lvl = drive_test::MakeLevel("Level" + std::to_string(n), 10.f * static_cast<float>(n), 3);
                lvl->SetActive(false);
                m->gameLevels.emplace_back(lvl);
                rig.levels.emplace_back(lvl);
            }
            // Runs after the defaults are in place but still inside the scene builder, so it can
            // replace a vehicle or set manager fields before the first frame.
            if (extra) extra(rig);
        });
        engine->Boot("DriveRig");
        Frames(1);
    }

    // Dereferences without a check, so it is valid just while the rig's scene is loaded.
    InGameManager& M() { return *rig.manager; }
    std::string Scene() const { return SceneManager::ActiveSceneName(); }
    // An empty reference counts as not shown. activeSelf reads the object's own flag, so a child
    // of a hidden page would still count as shown; ask about the page itself.
    bool Shown(const engine::Ref<GameObject>& o) const { return o && o->activeSelf(); }

    Rig rig;
};

// Both timers round to whole seconds first, but differ in halves and in minutes. At 2.5 the level
// timer goes to the even 2 and the free-roam timer up to 3; at 125.2 the first shows 02:05 while
// the second leaves its minutes at 00 and shows 125.
TEST(DriveText, ReadOutsFollowTheirFormats) {
    struct Case {
        float value;
        const char* level;    // the level timer
        const char* freeRoam; // the free-roam timer
    };
    const Case cases[] = {
        {59.6f, "01:00", "00:60"}, {125.2f, "02:05", "00:125"}, {75.f, "01:15", "00:75"},
        {2.5f, "00:02", "00:3"},   {3.5f, "00:04", "00:4"},     {119.5f, "02:00", "00:120"},
        {0.4f, "00:00", "00:0"},   {-0.2f, "00:00", "00:0"},    {6000.f, "100:00", "00:6000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drive_text::LevelTimer(c.value), c.level) << "level timer at " << c.value;
        EXPECT_EQ(drive_text::FreeRoamTimer(c.value), c.freeRoam) << "free-roam timer at " << c.value;
    }
    EXPECT_EQ(drive_text::FloatText(60.f), "60");
    EXPECT_EQ(drive_text::FloatText(45.5f), "45.5");
    EXPECT_EQ(drive_text::FloatText(0.1f), "0.1");
}

TEST_F(InGameManagerTest, CareerStartSwitchesOnTheChosenVehicleLevelAndTimer) {
    Boot(Mode::Levels, 4);
    EXPECT_TRUE(rig.car->activeSelf()) << "the vehicle of carIndex 0 is switched on";
    EXPECT_TRUE(rig.levels[3]->activeSelf()) << "level 4 is element 3";
    EXPECT_FALSE(rig.levels[2]->activeSelf());
    EXPECT_EQ(M().currentLevelObj.get(), rig.levels[3].get());
    EXPECT_TRUE(Shown(M().levelTimerBg));
    EXPECT_TRUE(M().isStartLevelTimer);
    EXPECT_NEAR(M().totalTime, 40.f - 1.f / 60.f, 1e-3f) << "expected the level's 40 s less one frame";
    // After one frame 39.98 s are left, which rounds back to 40.
    EXPECT_EQ(M().levelTimerText->text, "00:40");
}

// The override is an index, not a level number: 6 picks element 6, whereas career level 4 picks
// element 3.
TEST_F(InGameManagerTest, TestingOverridePlaysTheLevelAtItsIndex) {
    Boot(Mode::Levels, 4, [](Rig& r) {
        r.manager->isTesting = true;
        r.manager->levelNumber = 6;
    });
    EXPECT_EQ(M().currentLevelObj.get(), rig.levels[6].get()) << "expected element 6 (career level 7)";
}

TEST_F(InGameManagerTest, SpecialEventPlaysOneOfLevelsElevenToFifteenWithItsTime) {
    // The level is drawn at random, so several seeds are tried, each on a new engine.
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        MakeEngine(false, seed);
        testing_support::RegisterStandInScenes();
        Boot(Mode::specialEvent, 1);
        // Stays -1 if the current level is none of the rig's, which then fails the range check
        // below.
        int index = -1;
        for (int i = 0; i < 15; ++i)
            if (M().currentLevelObj.get() == rig.levels[static_cast<std::size_t>(i)].get()) index = i;
        EXPECT_GE(index, 10) << "seed " << seed;
        EXPECT_LE(index, 14) << "seed " << seed;
        // Adds back the frame that Boot ran. Element 10, for example, is level 11 and must last
        // 110 s.
        EXPECT_NEAR(M().totalTime + 1.f / 60.f, 10.f * static_cast<float>(index + 1), 1e-3f)
            << "the timer uses the drawn level's time, seed " << seed;
    }
}

// The levels last 10, 20 and 30 s, and the wait runs 0.05 s past the end. Each case needs a new
// engine, since the first two leave the rig's scene.
TEST_F(InGameManagerTest, TimeOutOnLevelsOneAndTwoFailsAtOnceButLevelThreeOffersTheChance) {
    struct Case {
        int level;
        bool popup;
    };
    for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}}) {
        MakeEngine();
        testing_support::RegisterStandInScenes();
        Boot(Mode::Levels, c.level);
        Seconds(10.f * static_cast<float>(c.level) + 0.05f);
        if (c.popup) {
            EXPECT_EQ(Scene(), "DriveRig") << "level " << c.level;
            EXPECT_TRUE(M().isPreLf && Shown(M().preLevelFail)) << "level " << c.level << " opens the popup";
            EXPECT_TRUE(M().addTimer);
            EXPECT_FALSE(M().isStartLevelTimer) << "the countdown stops while the popup is open";
        } else {
            EXPECT_EQ(Scene(), "LevelFail") << "level " << c.level << " gives no extra chance";
        }
    }
}

// PreLevelFailSuccessEvent closes the popup between the fails. Without it the next
// EnablePrelevelFail would count as the same fail, and the third would never be reached.
TEST_F(InGameManagerTest, ThirdFailEndsTheDriveWithoutThePopup) {
    Boot(Mode::Levels, 5);
    M().EnablePrelevelFail();
    EXPECT_TRUE(Shown(M().preLevelFail)) << "first fail";
    M().PreLevelFailSuccessEvent();
    M().EnablePrelevelFail();
    EXPECT_TRUE(Shown(M().preLevelFail)) << "second fail";
    M().PreLevelFailSuccessEvent();
    M().EnablePrelevelFail();
    EXPECT_FALSE(Shown(M().preLevelFail)) << "the third fail shows no popup";
    // The change of scene shows a frame after it was asked for.
    Frames(1);
    EXPECT_EQ(Scene(), "LevelFail");
}

// If the repeated call were counted, the next fall would be the third and would end the drive. The
// last frame gives such a scene change time to happen before the scene is checked.
TEST_F(InGameManagerTest, ASecondFailWhileThePopupIsUpIsTheSameFall) {
    Boot(Mode::Levels, 5);
    M().EnablePrelevelFail();
    M().EnablePrelevelFail(); // the same fall enters a second fail zone
    EXPECT_EQ(M().preLfCount, 1) << "one fall, one fail";
    M().PreLevelFailSuccessEvent();
    M().EnablePrelevelFail();
    EXPECT_TRUE(Shown(M().preLevelFail)) << "the second fall still offers the second extra chance";
    Frames(1);
    EXPECT_EQ(Scene(), "DriveRig") << "two fails do not end the drive";
}

// After a time-out the extra chance sets the clock to 30 s instead of adding to it, and the drive
// keeps to that rule for later resets as well.
TEST_F(InGameManagerTest, ExtraChanceAfterTimeOutSetsThirtySecondsAndLeavesTheVehicle) {
    Boot(Mode::Levels, 3);
    rig.car->transform()->SetPosition(Vector3(7.f, 0.5f, 55.f));
    Seconds(30.1f);
    ASSERT_TRUE(M().isPreLf);
    M().PreLevelFailSuccessEvent();
    EXPECT_FLOAT_EQ(M().totalTime, 30.f);
    EXPECT_FALSE(Shown(M().preLevelFail));
    EXPECT_EQ(rig.car->transform()->position(), Vector3(7.f, 0.5f, 55.f)) << "the vehicle stays where it is";
    // Brings the clock down to about 25 s, so that a reading of 30 after the reset proves it was
    // set; adding would give about 55.
    Seconds(5.f);
    // A later reset in the same drive sets the time to 30 s again and does not move the vehicle.
    M().ResetCarBtnClicked();
    EXPECT_FLOAT_EQ(M().totalTime, 30.f);
    EXPECT_EQ(rig.car->transform()->position(), Vector3(7.f, 0.5f, 55.f));
}

// Before any time-out a reset adds to the clock: level 4 goes from about 39.98 to 69.98 s. The
// place is the start trigger at the origin or, after one SetNextCheckpoint call, the first
// checkpoint at z 20.
TEST_F(InGameManagerTest, ResetReturnsToTheStartOrTheLastCheckpointAndAddsThirtySeconds) {
    for (bool passedCheckpoint : {false, true}) {
        MakeEngine();
        testing_support::RegisterStandInScenes();
        Boot(Mode::Levels, 4);
        LevelData& data = *M().myLevelData;
        if (passedCheckpoint) data.SetNextCheckpoint();
        const Vector3 expected = passedCheckpoint ? Vector3(0.f, 0.f, 20.f) : Vector3(0.f);
        const float before = M().totalTime;
        M().ResetCarBtnClicked();
        EXPECT_NEAR(M().totalTime, before + 30.f, 1e-4f) << "checkpoint passed: " << passedCheckpoint;
        EXPECT_EQ(rig.car->transform()->position(), expected) << "checkpoint passed: " << passedCheckpoint;
        auto* body = rig.car->GetComponent<engine::Rigidbody>();
        body->SetKinematic(false); // the rig's body starts kinematic; watch the controller's hold
        M().ResetCarBtnClicked();
        EXPECT_TRUE(body->isKinematic()) << "held still while it is put back";
        // Checks at 0.9 s and 1.1 s bracket the release at 1 s.
        Seconds(0.9f);
        EXPECT_TRUE(body->isKinematic());
        Seconds(0.2f);
        EXPECT_FALSE(body->isKinematic()) << "released 1 s later";
    }
}

TEST_F(InGameManagerTest, UntouchedPopupDrainsIntoLevelFailAfterAboutSevenPointSevenSeconds) {
    Boot(Mode::Levels, 6);
    M().EnablePrelevelFail();
    Seconds(5.1f);
    EXPECT_EQ(M().preLFCountdownText->text, "0") << "the countdown reaches 0 after 5 s";
    Seconds(2.4f);
    EXPECT_EQ(Scene(), "DriveRig") << "still open at 7.5 s";
    EXPECT_EQ(M().preLFCountdownText->text, "0");
    Seconds(0.3f);
    EXPECT_EQ(Scene(), "LevelFail") << "expected the fail page once the bar is empty (7.7 s)";
}

TEST_F(InGameManagerTest, PauseFreezesHalfASecondLaterEvenWhenClosedInBetween) {
    Boot(Mode::Levels, 6);
    ASSERT_TRUE(UiTestDriver::Tap(*engine, "PauseBtn").ok);
    EXPECT_TRUE(Shown(M().pausePage));
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the game runs on for half a second";
    // Closes the page 0.3 s after the press; the freeze already under way is not called off and
    // still comes at 0.5 s.
    ASSERT_TRUE(UiTestDriver::Tap(*engine, "Pause_CloseBtn").ok);
    EXPECT_FALSE(Shown(M().pausePage));
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the freeze still follows a close within the half second";
    const float left = M().totalTime;
    // Frames go on at time scale 0, so an unchanged clock shows that the countdown follows scaled
    // time.
    Seconds(1.f);
    EXPECT_FLOAT_EQ(M().totalTime, left) << "no countdown while frozen";
}

// characterIndex is set before Boot so that the drive starts with rider 1 as the chosen one. The
// career press must change the career tick and leave the free-roam tick on.
TEST_F(InGameManagerTest, CharacterButtonHidesThenShowsTheRiderAndTheTick) {
    CharacterManager::characterIndex = 1;
    Boot(Mode::Levels, 3, [](Rig& r) {
        auto* riders = GameObject::Create("Riders")->AddComponent<EnableSuperheroes>();
        for (int i = 0; i < 3; ++i) {
            auto* rider = GameObject::Create("Rider" + std::to_string(i), r.car.get());
            rider->SetActive(false);
            riders->superheroes.emplace_back(rider);
        }
    });
    Seconds(3.1f);
    GameObject* rider = EnableSuperheroes::instance->get()->superheroes[1].get();
    ASSERT_TRUE(rider->activeSelf()) << "the chosen rider appears 3 s into the drive";
    ASSERT_TRUE(UiTestDriver::Tap(*engine, "CharacterBtn").ok);
    EXPECT_FALSE(rider->activeSelf()) << "first press hides the rider";
    EXPECT_FALSE(Shown(M().levelscharBtnTickImg));
    EXPECT_TRUE(Shown(M().freeRoamcharBtnTickImg)) << "the free-roam tick is not the career one";
    ASSERT_TRUE(UiTestDriver::Tap(*engine, "CharacterBtn").ok);
    EXPECT_TRUE(rider->activeSelf()) << "second press shows it again";
    EXPECT_TRUE(Shown(M().levelscharBtnTickImg));
}

// Closing the mission page starts the clock, so the extra step opens that page first for its
// button to be tapped. Time-up opens the result popup but stays in the scene; LoadLevelComplete
// then stores the score and moves on.
TEST_F(InGameManagerTest, FreeRoamMissionCountdownShowsWholeSecondsAndEndsInTheResultPopup) {
    Boot(Mode::freeRoam, 1, [](Rig& r) {
        r.manager->seconds = 75.f;
        r.manager->reachTargetScore = 400;
        r.manager->myPlayerCar = r.car;
        r.manager->missionPage->SetActive(true);
    });
    EXPECT_FALSE(M().isStartLevelTimer) << "free roam has no level countdown";
    EXPECT_FALSE(rig.levels[0]->activeSelf());
    ASSERT_TRUE(UiTestDriver::Tap(*engine, "Mission_CloseBtn").ok);
    EXPECT_FALSE(Shown(M().missionPage));
    EXPECT_TRUE(Shown(M().timerBg) && Shown(M().ingameScoreBg));
    EXPECT_EQ(M().targetValText->text, "400");
    // Two readings are allowed because the clock may already have moved on when the text is read.
    EXPECT_TRUE(M().timerText->text == "00:75" || M().timerText->text == "00:74") << "found " << M().timerText->text;
    M().IncrementScore(30);
    M().EnablePointsText();
    EXPECT_EQ(M().scorePointsText->text, "30");
    // 74.5 s leaves about half a second of the 75; the 0.6 s after it go past the end.
    Seconds(74.5f);
    EXPECT_FALSE(Shown(M().prelevelComplete));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(M().prelevelComplete)) << "time up opens the result popup";
    EXPECT_FALSE(M().isTimerStart);
    M().LoadLevelComplete();
    Frames(1);
    // The final score is static, so it can be read after the drive's scene has gone.
    EXPECT_EQ(InGameManager::FinalScore.get(), 30);
    EXPECT_EQ(Scene(), "LevelComplete");
}

// The first reset has no checkpoint to go to, so it just holds the vehicle for a moment. After one
// SetNextFreeRoamCheckpoint call the reset goes to the first checkpoint, at z 0, and sets the
// rotation to a pitch of 60 with no yaw.
TEST_F(InGameManagerTest, FreeRoamResetUsesTheLastCheckpointWithAFixedPitch) {
    Boot(Mode::freeRoam, 1, [](Rig& r) {
        r.manager->myPlayerCar = r.car;
        r.car->SetActive(true);
        auto* theme = GameObject::Create("City1");
        auto* map = theme->AddComponent<SpawnpointContainer>();
        for (int i = 0; i < 2; ++i) {
            auto* cp = GameObject::Create("FreeCp" + std::to_string(i), theme);
            cp->transform()->SetPosition(Vector3(50.f, 1.f, 10.f * static_cast<float>(i)));
            cp->transform()->SetEulerAngles(Vector3(0.f, 90.f, 0.f));
            map->freeRoamCheckpoints.emplace_back(cp);
        }
        r.manager->myTheme = theme;
    });
    auto* body = rig.car->GetComponent<engine::Rigidbody>();
    // The rig's body starts kinematic, so it is freed first; otherwise the hold and its release
    // could not be seen.
    body->SetKinematic(false);
    const Vector3 start = rig.car->transform()->position();
    M().ResetCarBtnClicked();
    EXPECT_EQ(rig.car->transform()->position(), start) << "no checkpoint passed: the vehicle stays";
    EXPECT_TRUE(body->isKinematic());
    Seconds(0.3f);
    EXPECT_FALSE(body->isKinematic()) << "held for 0.25 s only";

    SpawnpointContainer::instance->get()->SetNextFreeRoamCheckpoint();
    M().ResetCarBtnClicked();
    EXPECT_EQ(rig.car->transform()->position(), Vector3(50.f, 1.f, 0.f));
    const Vector3 euler = rig.car->transform()->eulerAngles();
    EXPECT_NEAR(euler.x, 60.f, 1e-3f);
    EXPECT_NEAR(euler.y, 0.f, 1e-3f) << "the checkpoint's own yaw of 90 is not used";
}

// Both themes start switched off, so an active one must have come from the draw. Their spawn
// points share the same coordinates, x 100 to 130, so the vehicle is compared with the remembered
// point and not with a fixed place.
TEST_F(InGameManagerTest, SpawnOperationsPlaceTheVehicleAtADrawnPointAndRememberIt) {
    Boot(Mode::freeRoam, 1, [](Rig& r) {
        r.manager->myPlayerCar = r.car;
        r.car->SetActive(true);
        for (const char* name : {"City1", "City2"}) {
            auto* theme = GameObject::Create(name);
            auto* map = theme->AddComponent<SpawnpointContainer>();
            for (int i = 0; i < 4; ++i) {
                auto* sp = GameObject::Create(std::string(name) + "_Spawn" + std::to_string(i), theme);
                sp->transform()->SetPosition(Vector3(100.f + 10.f * static_cast<float>(i), 0.5f, 300.f));
                map->spawnPoints.emplace_back(sp);
            }
            theme->SetActive(false);
            r.manager->themes.emplace_back(theme);
        }
    });
    M().EnableRandomTheme();
    ASSERT_TRUE(M().myTheme);
    EXPECT_TRUE(M().myTheme->activeSelf());
    ASSERT_EQ(M().spawnpointcontainer.get(), M().myTheme->GetComponent<SpawnpointContainer>());
    M().SetPlayerToCity2SpawnPoint();
    ASSERT_TRUE(M().pos2);
    EXPECT_FALSE(M().pos1) << "only the City2 field remembers";
    EXPECT_EQ(rig.car->transform()->position(), M().pos2->transform()->position());
    EXPECT_TRUE(rig.car->GetComponent<engine::Rigidbody>()->isKinematic());
}

// The calls come with no frame between them, so the button must follow each report at once. The
// order decides: ground then air hides it, air then ground shows it. The rig's box vehicle has no
// wheels to send reports of its own.
TEST_F(InGameManagerTest, CareerResetButtonFollowsTheLastWheelReport) {
    Boot(Mode::Levels, 3);
    M().ReportWheelGround(true);
    M().ReportWheelGround(false);
    EXPECT_FALSE(Shown(M().levelsResetBtn)) << "the last wheel in the air hides the button";
    M().ReportWheelGround(false);
    M().ReportWheelGround(true);
    EXPECT_TRUE(Shown(M().levelsResetBtn));
}

// Swaps a wheeled vehicle into slot 0 before the manager starts. The button begins hidden, so its
// appearance must come from the wheels finding the road.
TEST_F(InGameManagerTest, CareerResetButtonShowsOnTheGroundAndHidesInTheAir) {
    Boot(Mode::Levels, 3, [](Rig& r) {
        auto* car = drive_test::MakeWheeledCar("WheeledCar", Vector3(0.f, 0.7f, 0.f));
        car->SetActive(false);
        r.manager->inGameCars[0] = car;
        r.car = car;
        r.manager->levelsResetBtn->SetActive(false);
    });
    Seconds(1.f);
    EXPECT_TRUE(Shown(M().levelsResetBtn)) << "standing on the road: the wheels find ground";
    auto* body = rig.car->GetComponent<engine::Rigidbody>();
    // Kinematic, so the vehicle does not fall while the frames run at y 30. On the way back it is
    // placed first and released after, so that it settles from 0.7 above the road.
    body->SetKinematic(true);
    rig.car->transform()->SetPosition(Vector3(0.f, 30.f, 0.f));
    Frames(3);
    EXPECT_FALSE(Shown(M().levelsResetBtn)) << "in the air: hidden";
    rig.car->transform()->SetPosition(Vector3(0.f, 0.7f, 0.f));
    body->SetKinematic(false);
    Seconds(1.f);
    EXPECT_TRUE(Shown(M().levelsResetBtn)) << "back on the ground";
}

TEST_F(InGameManagerTest, ResetButtonVisibilityIsLeftAloneOutsideCareerDrives) {
    Boot(Mode::specialEvent, 3, [](Rig& r) {
        // No road and a height of 30 keep the wheels off the ground, which would hide the button
        // in a career drive. It starts visible and must stay so.
        auto* car = drive_test::MakeWheeledCar("WheeledCar", Vector3(0.f, 30.f, 0.f), false);
        car->SetActive(false);
        r.manager->inGameCars[0] = car;
        r.car = car;
    });
    Seconds(0.5f);
    EXPECT_TRUE(Shown(M().levelsResetBtn)) << "only career drives hide it";
}

TEST_F(InGameManagerTest, SpecialEventOffersExtraChancesWhateverLevelTheMenusLastChose) {
    // Menus left at career level 1, which alone would end a drive at the first time-out.
    Boot(Mode::specialEvent, 1);
    ASSERT_GE(M().PlayedLevelNumber(), 11);
    // The wait comes from the clock itself because the drawn level may last anything from 110 to
    // 150 s.
    Seconds(M().totalTime + 0.1f);
    EXPECT_EQ(Scene(), "DriveRig") << "a drawn level " << M().PlayedLevelNumber() << " gets the popup";
    EXPECT_TRUE(M().isPreLf && Shown(M().preLevelFail));
}

// The extra step links the vehicle and level data by hand, so the reset has a checkpoint to return
// to.
TEST_F(InGameManagerTest, RaceResetPutsTheVehicleBackWithoutStartingACountdown) {
    Boot(Mode::multiplayer, 4, [](Rig& r) {
        r.car->SetActive(true);
        r.levels[3]->SetActive(true);
        r.manager->myPlayerCar = r.car;
        r.manager->myLevelData = r.levels[3]->GetComponent<LevelData>();
    });
    M().myLevelData->SetNextCheckpoint();
    M().ResetCarBtnClicked();
    EXPECT_EQ(rig.car->transform()->position(), Vector3(0.f, 0.f, 20.f)) << "back at the last checkpoint";
    EXPECT_FALSE(M().isStartLevelTimer) << "expected no countdown in a race after a reset, found one running";
    // Waits longer than the time on the clock: had the reset started a countdown, it would run out
    // here and open the popup, since level 4 is high enough to offer one.
    Seconds(M().totalTime + 1.f);
    EXPECT_EQ(Scene(), "DriveRig") << "expected the race to go on after the reset, found " << Scene();
    EXPECT_FALSE(M().isPreLf || Shown(M().preLevelFail)) << "expected no extra-chance popup in a race";
}

} // namespace
