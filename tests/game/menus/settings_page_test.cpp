// The settings page's controller type: the button shows how the player drives, each press moves
// to the next way (with the click) and stores it at once.
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/state/control_settings.h"
#include "game/state/sound_manager.h"
#include "tests/game/menus/menus_fixture.h"

#include <string>

namespace {

class SettingsPage : public menus_testing::MenuPagesTest {
protected:
    // Opens the menu on a device with or without a touch screen and goes to the settings page.
    void OpenSettings(bool touchScreen) {
        engine->Service<engine::InputState>().SetTouchScreen(touchScreen);
        Open("MenuScene");
        Seconds(2.f); // the menu's entrance has played
        Tap("SettingsBtn");
        Seconds(1.f); // the delay and the panel's entrance
        ASSERT_TRUE(Visible("settingsPage"));
        ASSERT_TRUE(Visible("ControllerTypeBtn")) << "expected the controller type on the settings page";
    }
    static std::string Label() { return Named<engine::Text>("Text_ControllerType")->text; }
    static unsigned Clicks() { return game::SoundManager::instance->get()->Sound_Button->playCount(); }
};

TEST_F(SettingsPage, TheControllerTypeCyclesThroughTheChoicesAndEachPressIsStored) {
    const struct {
        bool touchScreen;
        const char* firstLabel;
        // After each press: the label shown and the word stored.
        const char* presses[3][2];
    } cases[] = {
        {false, "Keyboard", {{"Game pad", "gamepad"}, {"Touch", "mobile"}, {"Keyboard", "keyboard"}}},
        {true, "Touch", {{"Keyboard", "keyboard"}, {"Game pad", "gamepad"}, {"Touch", "mobile"}}},
    };
    for (const auto& c : cases) {
        MakeEngine();
        OpenSettings(c.touchScreen);
        const std::string device = c.touchScreen ? "with a touch screen" : "without a touch screen";
        EXPECT_EQ(Label(), c.firstLabel) << device;
        EXPECT_FALSE(engine::Prefs::HasKey(game::ControlSettings::kKey))
            << device << ": showing the default must not store it";
        for (const auto& [label, stored] : c.presses) {
            const unsigned clicks = Clicks();
            Tap("ControllerTypeBtn");
            EXPECT_EQ(Label(), label) << device;
            EXPECT_EQ(engine::Prefs::GetString(game::ControlSettings::kKey), stored) << device;
            EXPECT_EQ(Clicks(), clicks + 1) << device << ": the press should play the click once";
            EXPECT_TRUE(Visible("settingsPage")) << "the press should keep the settings page open";
            Seconds(0.2f); // the click has sounded out
        }
    }
}

TEST_F(SettingsPage, TheLabelShowsTheStoredChoiceEachTimeThePageOpens) {
    engine::Prefs::SetString(game::ControlSettings::kKey, "gamepad");
    OpenSettings(false);
    EXPECT_EQ(Label(), "Game pad");
    Tap("CloseBtn");
    // Changed behind the page's back (as the test drive's overlay does): the next opening shows it.
    game::ControlSettings::Choose(engine::ControllerType::mobile);
    Seconds(1.f);
    Tap("SettingsBtn");
    Seconds(1.f);
    EXPECT_EQ(Label(), "Touch");
}

} // namespace
