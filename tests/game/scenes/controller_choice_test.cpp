// The controller type chosen on the settings page holds in the next run and decides the next
// drive: the on-screen pedals and wheel show only when the player drives by touch.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/scenes/game_scenes.h"
#include "game/state/control_settings.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::UiTestDriver;

class ControllerChoice : public testing_support::EngineTest {
protected:
    void OpenSettings() {
        engine->Service<engine::InputState>().SetTouchScreen(false);
        game::RegisterGameContent();
        engine->Boot("MenuScene");
        Seconds(2.f);
        Tap("SettingsBtn");
        Seconds(1.f);
    }
    void Tap(const char* name) {
        const engine::TapOutcome outcome = UiTestDriver::Tap(*engine, name);
        ASSERT_TRUE(outcome.ok) << "tap " << name << ": " << outcome.error;
    }
    static std::string Label() {
        engine::GameObject* label = engine::GameObject::Find("Text_ControllerType");
        return label ? label->GetComponent<engine::Text>()->text : "(no label)";
    }
};

TEST_F(ControllerChoice, TheChoiceHoldsInTheNextRunAndOnlyTouchShowsTheOnScreenControls) {
    const struct {
        int presses; // on a desktop the page starts at "Keyboard"
        const char* label;
        bool touchControls;
    } cases[] = {{0, "Keyboard", false}, {1, "Game pad", false}, {2, "Touch", true}};
    for (const auto& c : cases) {
        MakeEngine(/*fileStore=*/true);
        OpenSettings();
        for (int i = 0; i < c.presses; ++i)
            Tap("ControllerTypeBtn");
        ASSERT_EQ(Label(), c.label);

        // A new run of the game on the same data folder.
        MakeEngine(/*fileStore=*/true);
        OpenSettings();
        EXPECT_EQ(Label(), c.label) << "expected the next run to show the stored choice";

        gameplay_test::StartGamePlay(*engine, /*mode=*/1, /*level=*/1);
        Frames(60);
        for (const char* control : {"GasBtn", "BrakeBtn"})
            EXPECT_EQ(UiTestDriver::IsVisible(control), c.touchControls)
                << control << " with the controller type " << c.label;
        EXPECT_EQ(game::ControlSettings::Label(engine::VehicleSettings::Instance().controllerType), c.label)
            << "expected the drive to use the stored choice";
        engine::Prefs::DeleteKey(game::ControlSettings::kKey); // the next case starts from the default
    }
}

} // namespace
