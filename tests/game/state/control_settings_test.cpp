// How the player drives: the device's default until a choice is stored, the stored choice across
// runs.

#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "game/state/control_settings.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using engine::ControllerType;
namespace Controls = game::ControlSettings;

// Checks how the controller type is settled from the device and the stored choice. Current works
// out the answer, Choose sets and stores a new one, and Apply brings a stored one into the vehicle
// settings of a new run. Each MakeEngine call stands for a fresh start of the app.
class ControlSettingsTest : public testing_support::EngineTest {};

TEST_F(ControlSettingsTest, TheDeviceDecidesUntilThePlayerChooses) {
    const struct {
        bool touch;
        const char* stored; // nullptr: nothing stored
        ControllerType expected;
    } cases[] = {
        {true, nullptr, ControllerType::mobile},      {false, nullptr, ControllerType::keyboard},
        {true, "keyboard", ControllerType::keyboard}, {false, "mobile", ControllerType::mobile},
        {false, "gamepad", ControllerType::gamepad},  {false, "joystick", ControllerType::keyboard},
        {true, "", ControllerType::mobile},
    };
    // A new engine for each row keeps one row's stored choice from reaching the next.
    for (const auto& c : cases) {
        MakeEngine();
        engine->Service<engine::InputState>().SetTouchScreen(c.touch);
        // A null entry leaves the key unset, which is a different case from storing an empty
        // string. Both fall back to the device, as does the unknown name "joystick".
        if (c.stored) engine::Prefs::SetString(Controls::kKey, c.stored);
        EXPECT_EQ(Controls::Current(), c.expected)
            << "touch " << c.touch << ", stored " << (c.stored ? c.stored : "(nothing)");
    }
}

TEST_F(ControlSettingsTest, AChoiceIsStoredAndHoldsInTheNextRun) {
    // Both runs use the file store, so the second can read what the first one wrote.
    MakeEngine(/*fileStore=*/true);
    Controls::Choose(ControllerType::gamepad);
    EXPECT_EQ(engine::VehicleSettings::Instance().controllerType, ControllerType::gamepad);
    EXPECT_EQ(engine::Prefs::GetString(Controls::kKey), "gamepad");
    MakeEngine(/*fileStore=*/true);
    EXPECT_EQ(engine::VehicleSettings::Instance().controllerType, ControllerType::mobile) << "a new run starts fresh";
    // Until this call the new run holds its starting value, although the choice is already stored.
    Controls::Apply();
    EXPECT_EQ(engine::VehicleSettings::Instance().controllerType, ControllerType::gamepad);
}

} // namespace
