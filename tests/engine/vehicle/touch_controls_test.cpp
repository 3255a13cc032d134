// The on-screen driving widgets through the real pointer path: pedal buttons that rise while
// held and drop on release, and the steering wheel turned by dragging round its centre.
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using ui_testing::MakeCanvas;
using ui_testing::MakeImage;

// Feeds pointer events to the input service in canvas coordinates, runs frames so that the widgets
// respond, then reads their held state and input value. Presses are matched to widgets by what
// lies under the point when the pointer goes down, and after that the pointer's id ties its moves
// and release to the widget it holds. Because of this, tests that press repeatedly with one id
// release it before the next press.
class TouchControlsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas();
    }
    TouchButton* Pedal(const char* name, Vector2 centre) {
        return MakeImage(name, canvas, centre, {160.f, 160.f})->gameObject()->AddComponent<TouchButton>();
    }
    InputState& input() { return engine->Service<InputState>(); }
    GameObject* canvas = nullptr;
};

TEST_F(TouchControlsTest, ButtonRisesWhileHeldAndDropsToZeroOnRelease) {
    TouchButton* gas = Pedal("GasBtn", {1700.f, 200.f});
    Frames(1);
    // Exact comparison is meant: an idle button gives 0 itself, not a small remainder.
    EXPECT_EQ(gas->input(), 0.f) << "an untouched button reads 0";
    input().PointerDown(1, {1700.f, 200.f});
    Frames(1);
    EXPECT_TRUE(gas->pressed());
    EXPECT_GT(gas->input(), 0.f) << "expected the input rising on the first held frame, found " << gas->input();
    EXPECT_LT(gas->input(), 1.f) << "expected the input still below 1 after one frame, found " << gas->input();
    // The pedal covers x 1620 to 1780 and y 120 to 280, so this point is well outside it.
    input().PointerMove(1, {1500.f, 600.f}); // sliding off the button keeps holding it
    Frames(30);
    // The rise has to be capped at exactly 1; one that only approached full input would fail.
    EXPECT_EQ(gas->input(), 1.f) << "expected full input after half a second held, found " << gas->input();
    input().PointerUp(1, {1500.f, 600.f});
    Frames(1);
    // Letting go is not the rise in reverse: the value goes from 1 to 0 within a single frame.
    EXPECT_EQ(gas->input(), 0.f) << "expected 0 in the frame of the release, found " << gas->input();
    EXPECT_FALSE(gas->pressed());
}

TEST_F(TouchControlsTest, ButtonTakesOnlyPressesThatLandOnIt) {
    TouchButton* gas = Pedal("GasBtn", {1700.f, 200.f});
    // An icon inside the button takes the press for it; a panel drawn over the other button covers it.
    MakeImage("GasIcon", gas->gameObject(), {80.f, 80.f}, {40.f, 40.f});
    TouchButton* brake = Pedal("BrakeBtn", {300.f, 200.f});
    // Created after the brake under the same canvas, so it is drawn on top. It spans x 100 to 500
    // and y 0 to 400, hiding the whole pedal, and having no button of its own it simply absorbs
    // the press.
    MakeImage("Cover", canvas, {300.f, 200.f}, {400.f, 400.f});

    struct Case {
        const char* what;
        Vector2 point;
        bool gasHeld;
        bool brakeHeld;
    };
    // The icon's centre (80, 80) is measured from the corner of the 160-unit pedal, which puts it
    // at (1700, 200), right under the first press. The hit therefore lands on the icon and has to
    // be passed up to its parent.
    const Case cases[] = {
        {"on the icon inside the gas button", {1700.f, 200.f}, true, false},
        {"on the covered brake button", {300.f, 200.f}, false, false},
        {"on empty screen", {960.f, 900.f}, false, false},
    };
    for (const Case& c : cases) {
        input().PointerDown(1, c.point);
        Frames(5);
        EXPECT_EQ(gas->pressed(), c.gasHeld) << c.what << ": expected gas held " << c.gasHeld;
        EXPECT_EQ(brake->pressed(), c.brakeHeld) << c.what << ": expected brake held " << c.brakeHeld;
        EXPECT_EQ(gas->input() > 0.f, c.gasHeld) << c.what << ": gas input " << gas->input();
        // Pointer 1 is reused, so it is lifted and a frame run before the next case; otherwise a
        // hold could carry over.
        input().PointerUp(1, c.point);
        Frames(1);
    }
}

TEST_F(TouchControlsTest, TwoFingersHoldTwoButtonsAndAHiddenButtonLetsGo) {
    TouchButton* gas = Pedal("GasBtn", {1700.f, 200.f});
    TouchButton* boost = Pedal("NOSBtn", {1500.f, 200.f});
    input().PointerDown(1, {1700.f, 200.f});
    input().PointerDown(2, {1500.f, 200.f});
    Frames(20);
    EXPECT_EQ(gas->input(), 1.f);
    EXPECT_EQ(boost->input(), 1.f);
    // Only pointer 2 is lifted. Each button has to follow its own pointer, not whether any finger
    // is down.
    input().PointerUp(2, {1500.f, 200.f});
    Frames(1);
    EXPECT_EQ(boost->input(), 0.f) << "the lifted finger releases its button";
    EXPECT_EQ(gas->input(), 1.f) << "the other finger still holds the gas, found " << gas->input();

    // Pointer 1 stays down on the pedal from here to the end, so hiding alone has to end the hold.
    // When the pedal shows again under the same finger it must wait for a new press.
    gas->gameObject()->SetActive(false);
    Frames(1);
    gas->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(gas->input(), 0.f) << "a button hidden while held shows again released, found " << gas->input();
    EXPECT_FALSE(gas->pressed()) << "the finger that held it before it hid does not hold it again";
}

TEST_F(TouchControlsTest, WheelTurnsWithTheDragClampsAndSpringsBack) {
    const Vector2 c{400.f, 300.f};
    Image* image = MakeImage("SteeringWheel", canvas, c, {300.f, 300.f});
    auto* wheel = image->gameObject()->AddComponent<TouchSteeringWheel>();
    wheel->maximumSteeringAngle = 180.f;
    const float r = 100.f;
    // Angles run anticlockwise from the right-hand side, since canvas y points up. Each call makes
    // one move and runs one frame, so the wheel sees every step separately.
    auto dragTo = [&](float degreesCcw) {
        const float rad = degreesCcw * 3.14159265f / 180.f;
        input().PointerMove(1, c + Vector2(std::cos(rad), std::sin(rad)) * r);
        Frames(1);
    };
    input().PointerDown(1, c + Vector2(0.f, r)); // top of the wheel
    Frames(1);
    ASSERT_TRUE(wheel->held()) << "a press on the wheel holds it";
    EXPECT_EQ(wheel->input(), 0.f);
    // From 90 through 45 to 0 degrees is 90 clockwise, and 90 / 180 of the lock gives 0.5.
    // Clockwise is positive.
    dragTo(45.f);
    dragTo(0.f); // a quarter turn clockwise: right
    EXPECT_NEAR(wheel->input(), 0.5f, 1e-3f) << "expected a quarter turn of a half-turn lock, found " << wheel->input();
    // The turn accumulates: 135 degrees anticlockwise from a wheel standing 90 to the right leaves
    // it 45 to the left, and -45 / 180 = -0.25.
    dragTo(90.f);
    dragTo(135.f); // back past the top: a little left
    EXPECT_NEAR(wheel->input(), -0.25f, 1e-3f) << "expected an eighth turn left, found " << wheel->input();
    // Thirteen more steps of 45 degrees would add 585 to the left without a limit. They also take
    // the pointer past the half-circle and full-circle marks, where a measured angle jumps, so
    // each move must count as a small step and not as a near-full turn back.
    for (float a = 180.f; a <= 720.f; a += 45.f)
        dragTo(a); // keep winding left
    EXPECT_EQ(wheel->input(), -1.f) << "expected the turn clamped at full left lock, found " << wheel->input();

    input().PointerUp(1, c + Vector2(0.f, r));
    Frames(1);
    EXPECT_FALSE(wheel->held());
    EXPECT_LT(wheel->input(), -0.5f) << "the wheel springs back over time, not at once; found " << wheel->input();
    // The spring has to finish at exactly 0 and stay there, without overshooting or leaving a
    // residue.
    Frames(60);
    EXPECT_EQ(wheel->input(), 0.f) << "expected the free wheel back at 0 after a second, found " << wheel->input();

    input().PointerDown(1, {1500.f, 900.f}); // a drag that starts off the wheel does not turn it
    Frames(1);
    input().PointerMove(1, c + Vector2(r, 0.f));
    Frames(1);
    // Two points are needed on the wheel because a turn is the change between them. From its right
    // side to its bottom is a quarter turn clockwise, which would read 0.5 if the wheel had taken
    // hold of the pointer on the way in.
    input().PointerMove(1, c + Vector2(0.f, -r));
    Frames(1);
    EXPECT_EQ(wheel->input(), 0.f) << "a drag that began elsewhere must not steer, found " << wheel->input();
}

} // namespace
