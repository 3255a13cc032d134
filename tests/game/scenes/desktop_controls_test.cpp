// A desktop play scene: without a touch screen the keys drive from the first start and no
// on-screen pedals show.
#include "tooling/ui/ui_test_driver.h"

#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

class DesktopControls : public testing_support::EngineTest {};

TEST_F(DesktopControls, ADesktopWithoutTouchDrivesWithKeysFromTheFirstStart) {
    engine->Service<engine::InputState>().SetTouchScreen(false);
    gameplay_test::StartGamePlay(*engine, /*mode=*/1, /*level=*/1);
    Frames(60);
    EXPECT_FALSE(engine::UiTestDriver::IsVisible("GasBtn")) << "expected no on-screen pedals on a desktop";
    engine->Service<engine::InputState>().SetKey(engine::KeyCode::UpArrow, true);
    Seconds(2.f);
    const float speed = gameplay_test::PlayerVehicle().speedKmh();
    EXPECT_GT(speed, 10.f) << "expected the up arrow to drive the vehicle, found " << speed << " km/h";
}

} // namespace
