// Turned interface elements: where the picture of a turned element (and of the elements under a
// turned parent) is drawn, about which pivot, and which turns add nothing.
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_vertex.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class UiRotationTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = ui_testing::MakeCanvas();
        // A 100 × 100 wheel centred on (200, 150), with a 10 × 10 knob at its top edge, (200, 195).
        wheel = ui_testing::MakeImage("Wheel", canvas, {200.f, 150.f}, {100.f, 100.f});
        knob = ui_testing::MakeImage("Knob", wheel->gameObject(), {50.f, 95.f}, {10.f, 10.f});
    }
    static void Turn(Component* c, float zDegrees) {
        c->transform()->SetLocalRotation(EulerToQuaternion(Vector3(0.f, 0.f, zDegrees)));
    }
    static void ExpectNear(Vector2 expected, Vector2 found, const char* what) {
        EXPECT_NEAR(found.x, expected.x, 1e-3f) << what << ": expected (" << expected.x << ", " << expected.y
                                                << "), found (" << found.x << ", " << found.y << ")";
        EXPECT_NEAR(found.y, expected.y, 1e-3f) << what << ": expected (" << expected.x << ", " << expected.y
                                                << "), found (" << found.x << ", " << found.y << ")";
    }
    GameObject* canvas = nullptr;
    Image* wheel = nullptr;
    Image* knob = nullptr;
};

TEST_F(UiRotationTest, TurnedWheelCarriesItsPictureAndChildrenRoundItsPivot) {
    struct Case {
        float wheelDegrees;
        Vector2 knobCentre;
    };
    // Positive z turns anticlockwise (canvas y up); the steering wheel turned right is negative.
    const Case cases[] = {{0.f, {200.f, 195.f}},
                          {-90.f, {245.f, 150.f}},
                          {90.f, {155.f, 150.f}},
                          {180.f, {200.f, 105.f}},
                          {360.f, {200.f, 195.f}}};
    for (const Case& c : cases) {
        Turn(wheel, c.wheelDegrees);
        const UiRotation turn = UiRotation::Of(*knob->gameObject());
        SCOPED_TRACE("wheel turned " + std::to_string(c.wheelDegrees));
        ExpectNear(c.knobCentre, turn.Apply({200.f, 195.f}), "knob centre");
        // The wheel's own centre stays where it is whatever the turn.
        ExpectNear({200.f, 150.f}, UiRotation::Of(*wheel->gameObject()).Apply({200.f, 150.f}), "wheel centre");
    }
    Turn(wheel, 360.f);
    EXPECT_TRUE(UiRotation::Of(*wheel->gameObject()).identity()) << "expected a full circle to add no turn";
}

TEST_F(UiRotationTest, OwnTurnIsAboutOwnPivotThenTheParentsAndTheCanvasIsIgnored) {
    Turn(knob, 90.f);
    // Alone: the knob's top-right corner (205, 200) turns about the knob's centre (200, 195).
    ExpectNear({195.f, 200.f}, UiRotation::Of(*knob->gameObject()).Apply({205.f, 200.f}), "knob corner");
    // Then the wheel's half turn about (200, 150) carries it below the centre.
    Turn(wheel, 180.f);
    ExpectNear({205.f, 100.f}, UiRotation::Of(*knob->gameObject()).Apply({205.f, 200.f}), "knob corner, wheel turned");
    // A turned canvas root is not part of the picture's turn: the screen does not rotate.
    Turn(wheel, 0.f);
    Turn(knob, 0.f);
    canvas->transform()->SetLocalRotation(EulerToQuaternion(Vector3(0.f, 0.f, 45.f)));
    EXPECT_TRUE(UiRotation::Of(*knob->gameObject()).identity()) << "expected no turn from the canvas, found one";
}

TEST(UiRotation, HoldsAtMostItsLimitAndSkipsNonFiniteAngles) {
    UiRotation r;
    r.Add({0.f, 0.f}, std::nanf(""));
    EXPECT_TRUE(r.identity()) << "expected a NaN angle to add no turn";
    for (int i = 0; i < UiRotation::kMaxTurns + 3; ++i)
        r.Add({0.f, 0.f}, 90.f); // eight quarter turns: a full circle twice; the extra ones are dropped
    const Vector2 p = r.Apply({1.f, 0.f});
    EXPECT_NEAR(p.x, 1.f, 1e-4f) << "expected (1, 0) after eight quarter turns, found (" << p.x << ", " << p.y << ")";
    EXPECT_NEAR(p.y, 0.f, 1e-4f) << "expected (1, 0) after eight quarter turns, found (" << p.x << ", " << p.y << ")";
}

} // namespace
