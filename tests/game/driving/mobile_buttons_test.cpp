// The on-screen driving panel: widget inputs fed into the player vehicles (steering sums, boost),
// the three steering styles and their layouts, the follow-camera presets, the chase camera's
// modes, and the panel's pause popup. Fingers go down on the widgets through the input state.
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/cameras/chase_camera_control.h"
#include "game/driving/controls/mobile_buttons.h"
#include "game/driving/play/in_game_manager.h"
#include "game/scenes/flow_scenes.h"
#include "game/ui/ui_builders.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/stand_in_scenes.h"
#include "tests/support/vector_assertions.h"

#include <cmath>

using namespace game;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using testing_support::Near;

// Builds one scene by hand, with a panel, a camera and four vehicles, and drives it through
// simulated fingers. Tests call Build first and then read the results from the vehicles, the
// camera or the widgets.
class MobileButtonsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Leaving the drive loads other scenes by name, so simple replacements for them have to be
        // registered. A test that makes a new engine has to repeat this call.
        testing_support::RegisterStandInScenes();
    }

    // The panel with every widget, a follow camera on the controller, and four vehicles: two the
    // player drives, one AI-driven and one that cannot be controlled.
    void Build(engine::ControllerType type = engine::ControllerType::mobile) {
        // Set before Boot, because the panel decides from this type whether to show its controls
        // when it starts.
        engine::VehicleSettings::Instance().controllerType = type;
        engine::SceneManager::Register("PanelRig", [this] {
            InGameManager* manager = drive_test::MakeManager();
            auto* camRig = GameObject::Create("CameraRig");
            auto* cam = GameObject::Create("InGameCamera", camRig);
            cam->transform()->SetLocalPosition(Vector3(0.f, 4.5f, -8.8f));
            cam->transform()->SetLocalEulerAngles(Vector3(15.f, 0.f, 0.f));
            manager->inGameCamera = cam;
            GameObject* canvas = ui::MakeCanvas("ControlsCanvas");
            panel = canvas->AddComponent<MobileButtons>();
            // The buttons are 150 wide and their centres at least 200 apart, so a finger put on
            // the centre of one cannot touch its neighbour.
            auto touch = [&](const char* name, Vector2 at) {
                return ui::MakeImage(canvas, name, at, Vector2(150.f, 150.f), engine::Colors::white)
                    ->gameObject()
                    ->AddComponent<engine::TouchButton>();
            };
            panel->gasButton = touch("GasBtn", Vector2(800.f, -350.f));
            panel->brakeButton = touch("BrakeBtn", Vector2(600.f, -350.f));
            panel->leftButton = touch("LeftBtn", Vector2(-800.f, -350.f));
            panel->rightButton = touch("RightBtn", Vector2(-600.f, -350.f));
            panel->handbrakeButton = touch("HandbrakeBtn", Vector2(400.f, -350.f));
            panel->NOSButton = touch("NosBtn", Vector2(800.f, -150.f));
            panel->steeringWheel = ui::MakeImage(canvas, "SteeringWheel", Vector2(-650.f, -250.f),
                                                 Vector2(300.f, 300.f), engine::Colors::white)
                                       ->gameObject()
                                       ->AddComponent<engine::TouchSteeringWheel>();
            // The wheel's 300 by 300 area around (-650, -250) overlaps both arrow buttons, so it
            // starts switched off and leaves the touches there to the arrows.
            panel->steeringWheel->gameObject()->SetActive(false);
            panel->gearButton =
                ui::MakeImage(canvas, "GearBtn", Vector2(200.f, -350.f), Vector2(100.f, 100.f), engine::Colors::white)
                    ->gameObject();
            // The rig puts neither this text nor the three style buttons below into a field of the
            // panel. The panel finds them itself, so keep their names and their parent as they
            // are.
            ui::MakeText(canvas, "NumberText", "", Vector2(0.f, 400.f), Vector2(100.f, 80.f), 40);
            float x = -800.f;
            for (const char* name : {"ArrowsStyleBtn", "TiltStyleBtn", "WheelStyleBtn"}) {
                styleButtons.emplace_back(
                    ui::MakeImage(canvas, name, Vector2(x, 440.f), Vector2(180.f, 80.f), engine::Colors::white)
                        ->gameObject());
                x += 200.f;
            }
            pausePopUp = ui::MakeImage(canvas, "PausePopUp", Vector2(0.f), Vector2(800.f, 500.f), engine::Colors::black)
                             ->gameObject();
            // Hidden at the start, so that the pause test can see the panel open it.
            pausePopUp->SetActive(false);
            panel->pausePopUp = pausePopUp;
            // Tests address the vehicles by index: 0 and 1 must be fed, 2 is the AI's and 3 cannot
            // be controlled. They stand 10 units apart to keep their bodies from touching.
            for (int i = 0; i < 4; ++i) {
                auto* car = drive_test::MakePlayerBody("Car" + std::to_string(i), Vector3(10.f * i, 0.5f, 0.f));
                auto* vc = car->AddComponent<engine::VehicleController>();
                vc->aiDriven = i == 2;
                vc->canControl = i != 3;
                cars.emplace_back(vc);
            }
        });
        engine->Boot("PanelRig");
        // Lets the start methods and the first updates finish before a test touches the rig.
        Frames(2);
    }

    engine::InputState& input() { return engine->Service<engine::InputState>(); }
    // The widget's position serves directly as the touch point, so a press follows a widget that
    // the layout has moved.
    Vector2 At(const engine::Component* widget) const {
        return widget->gameObject()->GetComponent<engine::RectTransform>()->position();
    }
    Vector2 At(const engine::Ref<engine::TouchButton>& b) const { return At(b.get()); }
    // The finger number identifies the touch: lift with the same number that pressed, and use
    // different numbers for buttons held together.
    void Press(int finger, const engine::Ref<engine::TouchButton>& button) { input().PointerDown(finger, At(button)); }
    void Lift(int finger, const engine::Ref<engine::TouchButton>& button) { input().PointerUp(finger, At(button)); }
    bool Shown(const engine::Component* widget) const { return widget->gameObject()->activeSelf(); }

    // These handles test false once their object is destroyed, which the scene-change test relies
    // on to see the old scene go.
    engine::Ref<MobileButtons> panel;
    engine::Ref<GameObject> pausePopUp;
    std::vector<engine::Ref<GameObject>> styleButtons; // the steering-style choice
    // Build appends to this list and to styleButtons. After a second build in one test the indexes
    // from 0 still mean the objects of the first scene, so use them only after a single build.
    std::vector<engine::Ref<engine::VehicleController>> cars;
};

// Each case holds a set of buttons, waits for their inputs to fill up, compares all four vehicles
// and lets go again. The preset of 0.5 marks the vehicles that nobody wrote to.
TEST_F(MobileButtonsTest, ArrowInputsSumIntoTheSteerOfEveryPlayerVehicleOnly) {
    Build();
    for (auto& car : cars)
        car->gasInput = car->steerInput = 0.5f; // to see who is written
    struct Case {
        const char* held;
        bool left, right, gas;
        float steer, gasValue;
    };
    // Left counts as -1 and right as +1, so holding both gives -1 + 1 = 0. The last case adds the
    // gas, to show that it is fed independently of the steering.
    const Case cases[] = {
        {"nothing", false, false, false, 0.f, 0.f},
        {"right", false, true, false, 1.f, 0.f},
        {"left", true, false, false, -1.f, 0.f},
        {"left and right", true, true, true, 0.f, 1.f},
    };
    for (const Case& c : cases) {
        if (c.left) Press(1, panel->leftButton);
        if (c.right) Press(2, panel->rightButton);
        if (c.gas) Press(3, panel->gasButton);
        // A button's input rises over time instead of jumping to 1, so half a second passes before
        // exact values are compared.
        Seconds(0.5f);
        for (int i : {0, 1}) {
            EXPECT_FLOAT_EQ(cars[i]->steerInput, c.steer) << c.held << ", player car " << i;
            EXPECT_FLOAT_EQ(cars[i]->gasInput, c.gasValue) << c.held << ", player car " << i;
        }
        // The expected fed values are -1, 0 and 1, so a vehicle still at 0.5 cannot have received
        // any of them.
        for (int i : {2, 3}) {
            EXPECT_FLOAT_EQ(cars[i]->steerInput, 0.5f)
                << c.held << ": car " << i << " (AI or not controllable) untouched";
            EXPECT_FLOAT_EQ(cars[i]->gasInput, 0.5f) << c.held << ": car " << i;
        }
        // Every finger that was pressed is lifted before the next case, otherwise a held arrow
        // would count in the next sum.
        if (c.left) Lift(1, panel->leftButton);
        if (c.right) Lift(2, panel->rightButton);
        if (c.gas) Lift(3, panel->gasButton);
        Frames(2);
    }
}

// The boost is 2.5 times the button's input but no less than 1, so a released button means normal
// power and not none.
TEST_F(MobileButtonsTest, BoostIsOneWhenReleasedAndTwoAndAHalfWhenHeldFully) {
    Build();
    EXPECT_FLOAT_EQ(cars[0]->boostInput, 1.f) << "released";
    Press(1, panel->NOSButton);
    Frames(2); // the button's input has only begun to rise: 2.5 x a little stays clamped at 1
    // The floor holds until the button's input passes 0.4, because 2.5 x 0.4 = 1.
    EXPECT_FLOAT_EQ(panel->NOSInput, 1.f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(cars[0]->boostInput, 2.5f) << "held fully";
    Lift(1, panel->NOSButton);
    Frames(2);
    // Read from the second player vehicle, so the test covers both of them.
    EXPECT_FLOAT_EQ(cars[1]->boostInput, 1.f) << "released again";
}

TEST_F(MobileButtonsTest, OtherInputsGoStraightThrough) {
    Build();
    Press(1, panel->brakeButton);
    Press(2, panel->handbrakeButton);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(cars[0]->brakeInput, 1.f);
    EXPECT_FLOAT_EQ(cars[0]->handbrakeInput, 1.f);
    // The gas was not pressed, so anything but 0 here would mean that one button's value reached
    // another input.
    EXPECT_FLOAT_EQ(cars[0]->gasInput, 0.f);
}

TEST_F(MobileButtonsTest, TiltAndWheelStylesSteerFromTheirOwnSource) {
    Build();
    // The tilt is applied while the arrows are still chosen, so the first check shows that it is
    // ignored until the style changes.
    input().SetAcceleration(Vector3(0.2f, 0.f, -1.f));
    Frames(2);
    EXPECT_FLOAT_EQ(cars[0]->steerInput, 0.f) << "arrow style ignores the tilt";
    panel->ChangeController(1);
    Frames(2);
    // The expected value uses the setting itself, so tuning the sensitivity does not break the
    // test. A sensitivity of 2, for example, would give 0.2 x 2 = 0.4.
    EXPECT_NEAR(cars[0]->steerInput, 0.2f * engine::VehicleSettings::Instance().tiltSensitivity, 1e-5f)
        << "tilt style: acceleration x times the sensitivity";
    panel->ChangeController(2);
    Frames(2);
    // The device is still tilted by 0.2 at this point, so a zero can only come from the choice of
    // style.
    EXPECT_FLOAT_EQ(panel->gyroInput, 0.f) << "the wheel style reads no tilt";
    // Turn the wheel a quarter clockwise: from its right edge down to its bottom edge.
    const Vector2 centre = At(panel->steeringWheel.get());
    // The finger lands 100 from the centre, inside the wheel's half width of 150, and two frames
    // let the wheel take hold of it.
    input().PointerDown(1, centre + Vector2(100.f, 0.f));
    Frames(2);
    for (int step = 1; step <= 9; ++step) {
        // Negative angles run clockwise with y pointing up. Step 9 gives -90 degrees, which puts
        // the finger at (0, -100) from the centre, the bottom edge.
        const float a = -10.f * static_cast<float>(step) * 3.14159265f / 180.f;
        input().PointerMove(1, centre + Vector2(100.f * std::cos(a), 100.f * std::sin(a)));
        Frames(1);
    }
    Frames(1);
    // The steer is the turned angle as a share of the wheel's full lock. With a maximum of 270
    // degrees, a quarter turn would give 90 / 270 = 0.33.
    const float expected = 90.f / panel->steeringWheel->maximumSteeringAngle;
    EXPECT_NEAR(cars[0]->steerInput, expected, 0.02f) << "the wheel's input is the steer";
}

// The styles are visited in the order wheel, tilt, unknown, arrows, so each step also has to undo
// what the previous one changed. The brake button's place shows whether the layout was really
// applied.
TEST_F(MobileButtonsTest, EachStyleLaysOutItsButtons) {
    Build();
    const Vector3 brakeHome = panel->orgBrakeButtonPos;
    // Taken before any change of style, while the left button is still shown in its own place.
    const Vector2 leftAt = At(panel->leftButton);
    // If both stood at the same x, the later check that the brake moved to the left button's place
    // could pass without any move.
    ASSERT_NE(brakeHome.x, leftAt.x) << "the rig's brake and left buttons stand apart";
    auto brakeAt = [&] { return At(panel->brakeButton); };
    for (const engine::Ref<GameObject>& style : styleButtons)
        EXPECT_TRUE(style->activeSelf()) << style->name << " shown with the on-screen controls";

    panel->ChangeController(2); // steering wheel
    Frames(2);
    EXPECT_TRUE(Shown(panel->steeringWheel.get()));
    // The negated "or" demands that both arrows are hidden; one of them still showing fails the
    // check.
    EXPECT_FALSE(Shown(panel->leftButton.get()) || Shown(panel->rightButton.get())) << "wheel: no arrows";
    EXPECT_EQ(brakeAt(), Vector2(brakeHome.x, brakeHome.y));

    panel->ChangeController(1); // tilt
    Frames(2);
    EXPECT_FALSE(engine::VehicleSettings::Instance().steerWithWheel);
    EXPECT_TRUE(engine::VehicleSettings::Instance().steerByTilt);
    EXPECT_FALSE(Shown(panel->steeringWheel.get())) << "tilt: the wheel is hidden";
    EXPECT_FALSE(Shown(panel->leftButton.get()) || Shown(panel->rightButton.get())) << "tilt: no arrows";
    EXPECT_EQ(brakeAt(), leftAt) << "tilt: the brake stands where the left button was";

    // Sent while tilt is active, because a fallback to the arrows or to the wheel would then be
    // visible.
    panel->ChangeController(7); // not a style
    Frames(2);
    EXPECT_TRUE(engine::VehicleSettings::Instance().steerByTilt) << "an unknown index changes nothing";

    panel->ChangeController(0); // arrows
    Frames(2);
    EXPECT_FALSE(Shown(panel->steeringWheel.get()));
    EXPECT_TRUE(Shown(panel->leftButton.get()) && Shown(panel->rightButton.get())) << "arrows: both shown";
    EXPECT_EQ(brakeAt(), Vector2(brakeHome.x, brakeHome.y)) << "arrows: the brake is back home";
}

// The keyboard stands for the control types that need no on-screen buttons. The panel's own object
// may stay, but its updates stop and each widget goes off.
TEST_F(MobileButtonsTest, OutsideMobileModeThePanelHidesEveryControlAndFeedsNothing) {
    Build(engine::ControllerType::keyboard);
    EXPECT_FALSE(panel->enabled()) << "the panel stops its own updates";
    // The list mixes buttons with the wheel, and a braced list in a range loop needs one common
    // type, hence the casts to the base class.
    for (const engine::Component* w : {static_cast<const engine::Component*>(panel->gasButton.get()),
                                       static_cast<const engine::Component*>(panel->brakeButton.get()),
                                       static_cast<const engine::Component*>(panel->leftButton.get()),
                                       static_cast<const engine::Component*>(panel->rightButton.get()),
                                       static_cast<const engine::Component*>(panel->handbrakeButton.get()),
                                       static_cast<const engine::Component*>(panel->NOSButton.get()),
                                       static_cast<const engine::Component*>(panel->steeringWheel.get())})
        EXPECT_FALSE(Shown(w)) << w->gameObject()->name << " hidden";
    EXPECT_FALSE(panel->gearButton->activeSelf());
    for (const engine::Ref<GameObject>& style : styleButtons)
        EXPECT_FALSE(style->activeSelf()) << style->name << " hidden: it chooses between on-screen controls";
    cars[3]->boostInput = 1.7f; // not controllable: the vehicle keeps it, and the panel writes nothing
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(cars[3]->boostInput, 1.7f);
}

// The new vehicle appears after the panel has already collected its list, so it is fed only if a
// spawn makes the panel collect again.
TEST_F(MobileButtonsTest, AVehicleThatSpawnsLaterIsFedToo) {
    Build();
    auto* late =
        drive_test::MakePlayerBody("LateCar", Vector3(100.f, 0.5f, 0.f))->AddComponent<engine::VehicleController>();
    Frames(2);
    // Four from the rig plus the late one. The AI car and the uncontrollable one are in the list
    // too, so they are left out when inputs are written and not when vehicles are collected. The
    // size is asserted before the steering is looked at.
    ASSERT_EQ(panel->carControllers.size(), 5u) << "collected again when a player vehicle spawns";
    Press(1, panel->rightButton);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(late->steerInput, 1.f);
}

// The presets form a ring that starts at 1. The cases share one camera and must keep their order,
// because a preset may leave an axis as the one before it set it.
TEST_F(MobileButtonsTest, ViewPresetsRunTwoThreeFourThenOne) {
    Build();
    GameObject* cam = panel->myCam.get();
    ASSERT_NE(cam, nullptr) << "the follow camera comes from the play-scene controller";
    // Remembered before the first change, as the place preset 1 has to restore.
    const Vector3 home = cam->transform()->localPosition();
    EXPECT_EQ(panel->camNumberText->text, "1");
    struct Case {
        const char* number;
        Vector3 position;
        Vector3 euler; // checked per axis where the preset sets it
    };
    const Case cases[] = {
        {"2", Vector3(-8.f, 1.f, 0.f), Vector3(11.f, 70.f, 0.f)},
        {"3", Vector3(8.f, 1.f, 0.f), Vector3(11.f, 290.f, 0.f)},
        {"4", Vector3(0.13f, -0.44f, 8.2f), Vector3(11.f, 180.f, 0.f)}, // only y turns; x stays from preset 3
    };
    for (const Case& c : cases) {
        panel->CameraChange();
        EXPECT_EQ(panel->camNumberText->text, c.number);
        // Half of the 0.8 s move: the camera must still be on its way.
        Seconds(0.4f);
        EXPECT_FALSE(Near(cam->transform()->localPosition(), c.position))
            << "preset " << c.number << " moves over 0.8 s";
        // 0.4 + 0.45 = 0.85 s, just past the end of the move, so the camera must have arrived.
        Seconds(0.45f);
        EXPECT_TRUE(Near(cam->transform()->localPosition(), c.position)) << "preset " << c.number;
        const Vector3 e = cam->transform()->localEulerAngles();
        EXPECT_NEAR(e.x, c.euler.x, 0.05f) << "preset " << c.number;
        EXPECT_NEAR(e.y, c.euler.y, 0.05f) << "preset " << c.number;
    }
    panel->CameraChange();
    EXPECT_EQ(panel->camNumberText->text, "1");
    // No frame runs between the button call and this check, so a gradual move back would fail
    // here.
    EXPECT_TRUE(Near(cam->transform()->localPosition(), home)) << "preset 1 puts the camera back at once";
    // 15 degrees is the tilt the rig gave the camera; the presets in between had set it to 11.
    EXPECT_NEAR(cam->transform()->localEulerAngles().x, 15.f, 0.05f);
}

// The chase camera is created after the panel has started and is used without a frame in between,
// so the panel must be able to reach it at the moment of the press.
TEST_F(MobileButtonsTest, ChaseCameraButtonsStepTheModeAndReturnToThirdPerson) {
    Build();
    auto* chaseObj = GameObject::Create("ChaseCamera");
    auto* chase = chaseObj->AddComponent<engine::ChaseCamera>();
    chaseObj->AddComponent<ChaseCameraControl>();
    panel->ChangeCamera();
    EXPECT_EQ(chase->mode(), engine::ChaseCamera::Mode::hood);
    panel->ChangeCamera();
    EXPECT_EQ(chase->mode(), engine::ChaseCamera::Mode::wheel);
    // Called from the wheel view, two steps into the cycle, to show that it goes straight to third
    // person wherever the mode stands.
    panel->NormalCamera();
    EXPECT_EQ(chase->mode(), engine::ChaseCamera::Mode::thirdPerson);
}

// Pause opens the popup at once but stops time only after 2 s. Resume closes the popup and leaves
// that pending stop in place; Close is what sets time running again.
TEST_F(MobileButtonsTest, PauseFreezesTwoSecondsLaterEvenAfterAResume) {
    Build();
    panel->Pause();
    EXPECT_TRUE(pausePopUp->activeSelf());
    Seconds(1.f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << "the game runs on for 2 s";
    panel->Resume();
    EXPECT_FALSE(pausePopUp->activeSelf());
    // 1 + 0.9 = 1.9 s since Pause, just short of the stop; the 0.2 s that follow carry it to 2.1
    // s.
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "a resume within the 2 s does not stop the freeze";
    panel->Close();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(MobileButtonsTest, PopupButtonsLeaveTheDriveTheirOwnWay) {
    struct Case {
        const char* button;
        // A pointer to the button's method, so that both ways out run through the same checks.
        void (MobileButtons::*press)();
        const char* scene;
    };
    const Case cases[] = {
        {"Home", &MobileButtons::Home, "MenuScene"},
        {"Restart", &MobileButtons::Restart, "PanelRig"},
    };
    // Both buttons have to restore the time scale before the next scene runs, otherwise that scene
    // would start frozen.
    for (const Case& c : cases) {
        MakeEngine();
        testing_support::RegisterStandInScenes();
        Build();
        pausePopUp->SetActive(true);
        // Sets the frozen state directly instead of calling Pause and waiting 2 s.
        engine::Time::SetTimeScale(0.f);
        // A separate handle taken before the press, because a restart runs the builder again and
        // points panel at the new object.
        engine::Ref<GameObject> before(panel->gameObject());
        (panel.get()->*c.press)();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f) << c.button;
        // The scene change takes effect in the frames after the press, not inside the call.
        Frames(2);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene) << c.button;
        EXPECT_FALSE(before) << c.button << ": the old scene is gone";
        // Restart runs the rig's builder again, so panel must be filled. For Home the scene name
        // differs from PanelRig, which makes the second half true and asks nothing of panel.
        EXPECT_TRUE(panel || std::string(c.scene) != "PanelRig") << c.button << ": a fresh panel";
    }

    MakeEngine();
    testing_support::RegisterStandInScenes();
    Build();
    pausePopUp->SetActive(true);
    engine::Time::SetTimeScale(0.f);
    panel->MoreGames();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(pausePopUp->activeSelf());
    // The device service records what was requested, so the address can be checked without opening
    // anything. The list is asserted to be non-empty first, since back() on an empty vector is
    // undefined.
    const auto& events = engine->Service<engine::DeviceService>().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, "url");
    EXPECT_EQ(events.back().text, panel->moreGamesUrl);
    // The name passed in has no influence: the target is the Loading scene.
    panel->LoadGame("ignored");
    Frames(2);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Loading");
}

} // namespace
