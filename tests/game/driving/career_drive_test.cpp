// A career drive on real physics: a wheeled vehicle, driven through the on-screen gas pedal,
// passes a level's checkpoints in order into its finish, or leaves the road into a fail zone.
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/controls/mobile_buttons.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/flow_scenes.h"
#include "game/state/game_enums_manager.h"
#include "game/ui/ui_builders.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/stand_in_scenes.h"

using namespace game;
using engine::GameObject;
using engine::SceneManager;
using engine::Vector2;
using engine::Vector3;
using Mode = ModeSelectManager::ModeType;
using Kind = BaseTrigger::ThemeType;

namespace {

// Drives with the whole chain in play: a press on the gas button moves a wheeled car by physics,
// its body enters the triggers, and these change the controller, the level or the scene. Tests
// boot, hold the pedal and wait for a result instead of moving the car themselves.
class CareerDriveTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::RegisterStandInScenes();
    }

    // A 60 s level on a 120-unit road along +z: start at z 0, checkpoints at 20, 40, 60, the finish
    // at 90 and a fail zone below the road's far end (a drop). The car waits at the start.
    void Boot(int level, bool finish) {
        // Set before the scene is built, since the controller chooses the level from them.
        ModeSelectManager::modetype = Mode::Levels;
        GameEnumsManager::currentLevelNumber = level;
        SceneManager::Register("DriveLevel", [this, finish] {
            manager = drive_test::MakeManager();
            auto* road = GameObject::Create("Road");
            // The box is 120 long around z 50 and 1 thick around y -0.5, so the road runs from z
            // -10 to 110 with its surface at y 0.
            road->transform()->SetPosition(Vector3(0.f, -0.5f, 50.f));
            road->AddComponent<engine::BoxCollider>()->size = Vector3(20.f, 1.f, 120.f);
            auto* car = drive_test::MakeWheeledCar("PlayerCar", Vector3(0.f, 0.7f, 0.f), false);
            // The car and the levels are built inactive and just listed. The controller has to
            // pick and switch on its own, and the tests read its choice from myPlayerCar and
            // myLevelData.
            car->SetActive(false);
            manager->inGameCars.emplace_back(car);
            // All 15 levels occupy the same stretch of road, so they must start inactive;
            // otherwise the triggers of every level would react to the one car.
            for (int n = 1; n <= 15; ++n) {
                auto* lvl = drive_test::MakeLevel("Level" + std::to_string(n), 60.f, 3);
                lvl->SetActive(false);
                auto* confetti = GameObject::Create("Confetti" + std::to_string(n), lvl);
                confetti->SetActive(false);
                lvl->GetComponent<LevelData>()->confettiParticles.emplace_back(confetti);
                // Return points stand at the car's riding height above the road.
                for (auto& cp : lvl->GetComponent<LevelData>()->checkpoints)
                    cp->transform()->SetPosition(cp->transform()->position() + Vector3(0.f, 0.7f, 0.f));
                // Without a finish nothing ends the level at z 90, and the car runs on past the
                // road's end at 110.
                if (finish) {
                    auto* end = drive_test::MakeTriggerBox("Finish" + std::to_string(n), Vector3(0.f, 1.f, 90.f),
                                                           Vector3(20.f, 4.f, 2.f), lvl);
                    end->AddComponent<BaseTrigger>()->themetype = Kind::levelComplete;
                }
                // Spans z 110 to 170 and y -20 to -10: it begins where the road ends and lies deep
                // enough that a car on the road cannot touch it.
                auto* drop = drive_test::MakeTriggerBox("Drop" + std::to_string(n), Vector3(0.f, -15.f, 140.f),
                                                        Vector3(60.f, 10.f, 60.f), lvl);
                drop->AddComponent<BaseTrigger>()->themetype = Kind::levelFail;
                manager->gameLevels.emplace_back(lvl);
            }
            GameObject* canvas = ui::MakeCanvas("ControlsCanvas");
            panel = canvas->AddComponent<MobileButtons>();
            panel->gasButton =
                ui::MakeImage(canvas, "GasBtn", Vector2(800.f, -350.f), Vector2(150.f, 150.f), engine::Colors::white)
                    ->gameObject()
                    ->AddComponent<engine::TouchButton>();
        });
        engine->Boot("DriveLevel");
        // Half a second, so the suspension is at rest before the pedal is pressed.
        Frames(30); // settle on the springs
    }

    // Takes the position from the button itself, so moving the button in Boot does not break the
    // press. Pointer 1 stays down until ReleaseAll, which keeps the gas on across frames.
    void HoldGas() {
        const Vector2 at = panel->gasButton->gameObject()->GetComponent<engine::RectTransform>()->position();
        engine->Service<engine::InputState>().PointerDown(1, at);
    }
    // Runs until `done` or `seconds` pass; false on time-out.
    template <class F> bool RunUntil(F done, float seconds) {
        // Counts frames at 60 a second, so 20 s is at most 1200. The condition is asked before
        // each frame, so one that already holds costs none, and once more at the end for the last
        // frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    std::string Scene() const { return SceneManager::ActiveSceneName(); }

    // These handles read as null once their object is gone with its scene, which the last test
    // relies on.
    engine::Ref<InGameManager> manager;
    engine::Ref<MobileButtons> panel;
};

TEST_F(CareerDriveTest, DrivingThroughTheCheckpointsReachesTheFinishAndLevelComplete) {
    Boot(4, true);
    // A plain pointer, good while this scene is loaded, so it is not used after the wait that ends
    // in LevelComplete.
    LevelData* data = manager->myLevelData.get();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->checkpoints[0]->activeSelf()) << "three checkpoints: the first is on";
    HoldGas();
    // The confetti comes on at the moment of the finish, 2 s before the scene changes, which
    // leaves time to read the level's counts.
    engine::Ref<GameObject> confetti = data->confettiParticles[0];
    ASSERT_TRUE(RunUntil([&] { return confetti->activeSelf(); }, 20.f))
        << "expected the finish within 20 s, found the car at z " << manager->myPlayerCar->transform()->position().z;
    EXPECT_EQ(data->checkpointCount, 3) << "every checkpoint passed on the way";
    // The count is 3 and the current checkpoint is index 2: the last one passed, not the next one
    // due.
    EXPECT_EQ(data->currentCheckpoint.get(), data->checkpoints[2].get());
    EXPECT_EQ(manager->preLfCount, 0);
    Seconds(2.1f);
    EXPECT_EQ(Scene(), "LevelComplete") << "2 s after the finish";
}

TEST_F(CareerDriveTest, DrivingOffTheRoadOpensTheExtraChanceAndItPutsTheCarBackAtTheLastCheckpoint) {
    Boot(5, false);
    HoldGas();
    // The limit covers the whole road and the fall into the zone below it.
    ASSERT_TRUE(RunUntil([&] { return manager->isPreLf; }, 25.f))
        << "expected the drop to raise a fail, found the car at " << manager->myPlayerCar->transform()->position().z;
    EXPECT_TRUE(manager->preLevelFail->activeSelf());
    EXPECT_FALSE(manager->isStartLevelTimer) << "the countdown waits while the popup is open";
    // Taken while the countdown stands still, so the 30 s added below can be compared exactly.
    const float left = manager->totalTime;
    // The pedal is let go before the car is put back; with the gas still held it would drive off
    // again during the two seconds below.
    engine->Service<engine::InputState>().ReleaseAll();
    manager->PreLevelFailSuccessEvent();
    EXPECT_NEAR(manager->myPlayerCar->transform()->position().z, 60.f, 1e-3f) << "back at the third checkpoint";
    EXPECT_NEAR(manager->totalTime, left + 30.f, 1e-3f);
    // Time for the car to be handed back to physics and to drop onto its springs.
    Seconds(2.f);
    EXPECT_FALSE(manager->myPlayerCar->GetComponent<engine::Rigidbody>()->isKinematic());
    // The wide tolerance allows for spring travel, yet a car that had fallen again would be far
    // below it, since the drop's top is at -10.
    EXPECT_NEAR(manager->myPlayerCar->transform()->position().y, 0.7f, 0.6f) << "standing on the road again";
    EXPECT_EQ(Scene(), "DriveLevel");
}

TEST_F(CareerDriveTest, OnLevelTwoTheDropEndsTheDrive) {
    Boot(2, false);
    HoldGas();
    // The condition reads just the scene's name, because the controller disappears during the
    // wait. The 25 s include the drive, the fall and the 2 s before LevelFail loads.
    ASSERT_TRUE(RunUntil([&] { return Scene() == "LevelFail"; }, 25.f));
    EXPECT_EQ(manager.get(), nullptr) << "the drive's scene is gone";
}

} // namespace
