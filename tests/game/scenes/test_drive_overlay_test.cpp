// The test drive's overlay on "TrafficTest": its buttons switch the controller type, the steering
// style and the camera; in mobile mode two fingers on the pedal and the steer button drive the
// player's vehicle together; C changes the camera and the back key returns to the menu.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/controls/test_drive_overlay.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ControllerType;
using engine::GameObject;
using engine::UiTestDriver;
using engine::VehicleSettings;

// Drives the test drive scene through simulated taps, held fingers and keys, then reads the result
// from the vehicle, the shared vehicle settings and the button labels. SetUp boots the scene and
// finds the overlay, which in turn gives the player's vehicle, so the fixture's tests start with
// both present. Input takes effect only as frames are stepped, which is why each press is followed
// by Frames or Seconds before a check. The last test builds its own engine instead, because it
// begins on the menu.
class TestDriveTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
        engine->Boot("TrafficTest");
        Frames(2);
        // The list is checked for being empty before its first element is taken, so a scene
        // without the overlay fails the assertion below rather than crashing.
        overlay = GameObject::FindObjectsOfType<game::TestDriveOverlay>().empty()
                      ? nullptr
                      : GameObject::FindObjectsOfType<game::TestDriveOverlay>()[0];
        ASSERT_NE(overlay, nullptr) << "expected the overlay in TrafficTest";
        ASSERT_NE(overlay->player(), nullptr) << "expected the overlay to find the player's vehicle";
    }
    std::string Label(const char* button) {
        GameObject* go = GameObject::Find(button);
        // A missing button yields text such as "(no CameraBtn)", so a label comparison fails with
        // a message that names the button.
        return go ? go->GetComponentInChildren<engine::Text>()->text : "(no " + std::string(button) + ")";
    }
    void Tap(const char* name) {
        const engine::TapOutcome t = UiTestDriver::Tap(*engine, name);
        // Both flags are needed: ok alone would accept a tap that landed on something covering the
        // button.
        ASSERT_TRUE(t.ok && t.pressedTarget)
            << "expected to tap " << name << ", found: " << t.error << " " << t.pressedName;
    }
    engine::Vector2 Centre(const char* name) {
        // The tests pass this point straight to the pointer events, so a finger lands in the
        // middle of the element.
        return engine::RectTransform::LayoutOf(*GameObject::Find(name)).CanvasRect().center();
    }
    game::TestDriveOverlay* overlay = nullptr;
};

TEST_F(TestDriveTest, ButtonsSwitchControllerTypeAndSteeringStyleAndShowTheMatchingControls) {
    const struct {
        ControllerType type;
        const char* label;
        bool mobileControls;
    } types[] = {{ControllerType::keyboard, "Controls: Keyboard", false},
                 {ControllerType::gamepad, "Controls: Game pad", false},
                 {ControllerType::mobile, "Controls: Touch", true}};
    EXPECT_EQ(Label("ControllerBtn"), "Controls: Touch");
    // The rows follow the order in which the button cycles. The scene starts on Touch, so the
    // first tap gives Keyboard, the second Game pad and the third Touch again, which leaves the
    // touch controls showing for the steering checks below.
    for (const auto& t : types) {
        Tap("ControllerBtn");
        EXPECT_EQ(VehicleSettings::Instance().controllerType, t.type);
        EXPECT_EQ(Label("ControllerBtn"), t.label);
        EXPECT_EQ(UiTestDriver::IsVisible("GasPedal"), t.mobileControls) << "after switching to " << t.label;
    }
    const struct {
        const char* label;
        // The first two flags are the expected settings and the last two the expected controls on
        // screen. Tilt shows neither the steer buttons nor the wheel.
        bool wheel, tilt, buttonsShown, wheelShown;
    } styles[] = {{"Steering: Wheel", true, false, false, true},
                  {"Steering: Tilt", false, true, false, false},
                  {"Steering: Buttons", false, false, true, false}};
    // Steering starts on Buttons, so three taps pass through Wheel and Tilt and end where they
    // began.
    for (const auto& s : styles) {
        Tap("SteeringBtn");
        EXPECT_EQ(Label("SteeringBtn"), s.label);
        EXPECT_EQ(VehicleSettings::Instance().steerWithWheel, s.wheel) << s.label;
        EXPECT_EQ(VehicleSettings::Instance().steerByTilt, s.tilt) << s.label;
        EXPECT_EQ(UiTestDriver::IsVisible("LeftBtn"), s.buttonsShown) << s.label;
        EXPECT_EQ(UiTestDriver::IsVisible("SteeringWheel"), s.wheelShown) << s.label;
    }
}

TEST_F(TestDriveTest, TwoFingersOnGasAndSteerDriveTogetherAndLettingGoStops) {
    engine::VehicleController* car = overlay->player();
    auto& input = engine->Service<engine::InputState>();
    // Each finger has its own id and stays down until its PointerUp, so the two presses overlap in
    // time.
    input.PointerDown(1, Centre("GasPedal"));
    input.PointerDown(2, Centre("RightBtn"));
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(car->gasInput, 1.f) << "expected full gas while the pedal is held";
    EXPECT_GT(car->steerInput, 0.9f) << "expected the right button to steer right, found " << car->steerInput;
    EXPECT_GT(car->speed(), 1.f) << "expected the car moving, found " << car->speed();
    input.PointerUp(1, Centre("GasPedal"));
    Frames(2);
    EXPECT_FLOAT_EQ(car->gasInput, 0.f) << "expected the gas released with its finger";
    // Lifting finger 1 must release the gas alone; finger 2 still holds the steer button.
    EXPECT_GT(car->steerInput, 0.5f) << "expected the other finger still steering";
    // The steer finger is lifted before braking, and id 1 is free again for a new press.
    input.PointerUp(2, Centre("RightBtn"));
    input.PointerDown(1, Centre("BrakePedal"));
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(car->brakeInput, 1.f) << "expected full brake while the pedal is held";
    input.PointerUp(1, Centre("BrakePedal"));

    // The wheel: a finger dragged a quarter turn clockwise round its middle steers right.
    Tap("SteeringBtn");
    // One tap on from the starting Buttons style is the wheel, so it has to be visible before its
    // centre is used.
    ASSERT_TRUE(UiTestDriver::IsVisible("SteeringWheel"));
    const engine::Vector2 middle = Centre("SteeringWheel");
    // The finger goes down 150 units straight above the middle, the point where the turn's angle
    // is 0.
    input.PointerDown(3, middle + engine::Vector2(0.f, 150.f));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 9 degrees make the quarter turn. The angle runs clockwise from the top,
        // hence sine for x and cosine for y: step 5 is 45 degrees, about (106, 106), and step 10
        // is 90 degrees, (150, 0).
        const float a = glm::radians(9.f * static_cast<float>(i));
        input.PointerMove(3, middle + 150.f * engine::Vector2(std::sin(a), std::cos(a)));
        // A frame after each move lets the wheel follow the finger in small steps instead of one
        // jump.
        Frames(1);
    }
    EXPECT_GT(car->steerInput, 0.3f) << "expected a clockwise turn of the wheel to steer right";
    // The finger is lifted where the drag ended, so the release adds no further turn.
    input.PointerUp(3, middle + engine::Vector2(150.f, 0.f));
    Seconds(1.f);
    EXPECT_NEAR(car->steerInput, 0.f, 1e-3f) << "expected the wheel back in the middle once let go";
}

TEST_F(TestDriveTest, CChangesTheCameraAndTheBackKeyReturnsToTheMenu) {
    auto* chase = GameObject::FindObjectsOfType<engine::ChaseCamera>()[0];
    const auto before = chase->mode();
    auto& input = engine->Service<engine::InputState>();
    input.SetKey(engine::KeyCode::C, true);
    Frames(1);
    // The key is held for one frame and then released, so it counts as a single press.
    input.SetKey(engine::KeyCode::C, false);
    Frames(1);
    EXPECT_NE(chase->mode(), before) << "expected C to step the chase camera's mode";
    // The label is compared with the name of the camera's actual mode, so the test doesn't depend
    // on which mode comes next.
    EXPECT_EQ(Label("CameraBtn"), std::string("Camera: ") + game::CameraModeName(static_cast<int>(chase->mode())));
    input.SetKey(engine::KeyCode::Escape, true);
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene") << "expected the back key to open the menu";
}

// The menu's "Test drive" button opens the test drive, and its "Menu" button comes back.
TEST(TestDriveFlow, TheMenuButtonOpensTheTestDriveAndItsMenuButtonReturns) {
    // The directory is declared before the engine, so it is destroyed after it and exists for as
    // long as the engine runs.
    testing_support::TempDir dir;
    engine::EngineOptions o;
    o.inMemoryStore = true;
    o.dataDir = dir.path();
    engine::Engine e(o);
    game::RegisterGameContent();
    e.Boot("MenuScene");
    e.RunFor(2.f); // the menu's entrance brings the button in
    const engine::TapOutcome open = UiTestDriver::Tap(e, "TestDriveBtn");
    ASSERT_TRUE(open.ok) << "expected a Test drive button on the menu: " << open.error;
    // One step carries out the scene change asked for by the tap; the step after the check gives
    // the new scene a frame before its Menu button is tapped.
    e.Step(1.f / 60.f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TrafficTest");
    e.Step(1.f / 60.f);
    const engine::TapOutcome back = UiTestDriver::Tap(e, "MenuBtn");
    ASSERT_TRUE(back.ok) << "expected the overlay's Menu button: " << back.error;
    e.Step(1.f / 60.f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
}

} // namespace
