// The main menu and its settings page: what opens, when, and where each button leads; the sound
// toggle's stored key, its looks and the global volume, with the music going on underneath.
#include "engine/audio/audio_source.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/menus/sound_btn.h"
#include "game/scenes/sound_toggle.h"
#include "game/state/sound_manager.h"
#include "tests/game/menus/menus_fixture.h"

using engine::Prefs;
using game::SoundBtn;

namespace {

// Drives the menu scene through taps on named elements and checks what the player would see,
// together with the state behind it: the stored preferences, the listener's global volume and the
// sound manager's sources. A test puts any stored value in place first, opens the scene, lets
// about two seconds pass so that the entrance is over, and only then taps. Tests that go through
// several cases make a new engine for each, so no scene or toggle carries over from the case
// before.
class MenuPages : public menus_testing::MenuPagesTest {
protected:
    // Named gives null when the object or its component is not found, so this needs a scene with
    // Text_Sound to be open.
    static std::string Label() { return Named<engine::Text>("Text_Sound")->text; }
    // Goes through the sound manager's instance on each call, so a scene with the manager must
    // have been opened first.
    static engine::AudioSource& Music() { return *game::SoundManager::instance->get()->Sound_Menu.get(); }
};

TEST_F(MenuPages, TheMenuOpensWithItsCoinTotalAndTheSettingsPageHidden) {
    // Stored before the scene opens, so the 1250 on the page has to come from the preference.
    Prefs::SetInt("coins", 1250);
    Open("MenuScene");
    EXPECT_TRUE(Visible("menuPage"));
    EXPECT_FALSE(Visible("settingsPage"));
    EXPECT_EQ(Named<engine::Text>("totalCoinsText")->text, "1250");
    Seconds(2.f); // the entrance has brought every button in
    for (const char* button : {"PlayBtn", "SettingsBtn", "MoreGames", "LanguageBtn", "RateUsBtn", "FreeGiftBtn",
                               "AchievementBtn", "LeaderboardBtn", "TestDriveBtn", "SoundBtn"})
        EXPECT_TRUE(Visible(button)) << "expected the menu to show " << button;
}

TEST_F(MenuPages, SettingsOpensAfterTheDelayAndCloseReturnsAtOnce) {
    Open("MenuScene");
    Seconds(2.f); // the entrance has played
    Tap("SettingsBtn");
    // 0.3 s stays short of the 0.35 s delay; the 0.1 s that follows brings the total to 0.4 s,
    // just past it.
    Seconds(0.3f);
    EXPECT_TRUE(Visible("menuPage")) << "the settings page opened before 0.35 s";
    Seconds(0.1f);
    EXPECT_FALSE(Visible("menuPage"));
    EXPECT_TRUE(Visible("settingsPage"));
    EXPECT_EQ(Scene(), "MenuScene") << "the settings page is part of the menu scene";
    Seconds(2.f);
    Tap("CloseBtn");
    EXPECT_TRUE(Visible("menuPage")) << "CloseBtn should show the menu on its own frame";
    EXPECT_FALSE(Visible("settingsPage"));
}

TEST_F(MenuPages, PlayOpensModeSelectionDirectlyAndTestDriveOpensTheCityDrive) {
    const struct {
        const char* button;
        const char* scene;
    } cases[] = {{"PlayBtn", "ModeSelection"}, {"TestDriveBtn", "TrafficTest"}};
    for (const auto& c : cases) {
        // The tap of the previous case has left the menu, so each case needs a run of its own.
        MakeEngine();
        Open("MenuScene");
        Seconds(2.f);
        Tap(c.button);
        // Read straight after the tap with no time played: a change by way of the loading page
        // would show "Loading" here.
        EXPECT_EQ(Scene(), c.scene) << c.button << " should open " << c.scene << " without the loading page";
    }
}

TEST_F(MenuPages, EveryMenuButtonClicksAndThePopupButtonsKeepTheMenuOpen) {
    Open("MenuScene");
    Seconds(2.f);
    engine::AudioSource& click = *game::SoundManager::instance->get()->Sound_Button.get();
    for (const char* button :
         {"AchievementBtn", "LeaderboardBtn", "MoreGames", "LanguageBtn", "RateUsBtn", "FreeGiftBtn"}) {
        // Counted per button, so clicks from earlier turns of the loop do not matter.
        const unsigned before = click.playCount();
        Tap(button);
        Seconds(0.5f); // the click has sounded out
        EXPECT_EQ(click.playCount(), before + 1) << button << " should play the click once";
        EXPECT_EQ(Scene(), "MenuScene") << button;
        EXPECT_TRUE(Visible("menuPage")) << button;
    }
}

TEST_F(MenuPages, AFreshInstallStoresSoundOnAndTheToggleMutesThroughTheGlobalVolumeOnly) {
    // With a key already present, finding "On" after opening would not prove that the toggle
    // stored it.
    ASSERT_FALSE(Prefs::HasKey(game::SoundKeyName()));
    Open("MenuScene");
    EXPECT_EQ(Prefs::GetString(game::SoundKeyName()), "On");
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_EQ(Label(), "Sound On");
    ASSERT_TRUE(Music().isPlaying()) << "the menu music starts with the sound manager";
    Seconds(2.f);

    Tap("SoundBtn");
    EXPECT_EQ(Prefs::GetString(game::SoundKeyName()), "Off");
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_EQ(Label(), "Sound Off");
    EXPECT_FLOAT_EQ(Named<engine::Text>("Text_Sound")->color.a, 0.7f);
    EXPECT_TRUE(Named<engine::Image>("ImgSound_Off")->enabled());
    EXPECT_FALSE(Named<engine::Image>("ImgSound_On")->enabled());
    // The count and the position together tell silent playing from a stop or a restart. Muted at
    // 2.0 s, for example, the music must be past 3.5 s after two more seconds, which leaves half a
    // second of slack; a paused source would still stand at 2.0, and a restarted one would have a
    // higher count.
    const unsigned plays = Music().playCount();
    const float mutedAt = Music().time();
    EXPECT_TRUE(Music().isPlaying()) << "muting must not stop the music";

    Seconds(2.f);
    Tap("SoundBtn");
    EXPECT_EQ(Prefs::GetString(game::SoundKeyName()), "On");
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    EXPECT_EQ(Label(), "Sound On");
    EXPECT_FLOAT_EQ(Named<engine::Text>("Text_Sound")->color.a, 1.f);
    EXPECT_TRUE(Named<engine::Image>("ImgSound_On")->enabled());
    EXPECT_EQ(Music().playCount(), plays) << "switching sound on restarted the music";
    EXPECT_GT(Music().time(), mutedAt + 1.5f) << "the music should have gone on playing silently";
}

TEST_F(MenuPages, AStoredSettingIsAppliedWhenTheToggleWakes) {
    const struct {
        const char* stored;
        float volume;
        const char* label;
        // The press goes by the stored word, not by what the button shows: "loud" looks and sounds
        // like on, yet the first press stores "On", and it would take a second to mute.
        const char* afterPress;
    } cases[] = {
        {"Off", 0.f, "Sound Off", "On"},
        {"On", 1.f, "Sound On", "Off"},
        {"loud", 1.f, "Sound On", "On"}, // anything else counts as on; the first press makes it "On"
    };
    for (const auto& c : cases) {
        MakeEngine();
        Prefs::SetString(game::SoundKeyName(), c.stored);
        Open("MenuScene");
        EXPECT_EQ(engine::AudioListener::volume(), c.volume) << "stored " << c.stored;
        EXPECT_EQ(Label(), c.label) << "stored " << c.stored;
        EXPECT_EQ(Prefs::GetString(game::SoundKeyName()), c.stored) << "waking must not rewrite a stored value";
        Seconds(2.f);
        Tap("SoundBtn");
        EXPECT_EQ(Prefs::GetString(game::SoundKeyName()), c.afterPress) << "stored " << c.stored;
    }
}

TEST_F(MenuPages, TheSettingsToggleSharesTheKeyAndTheMenuToggleShowsItsChoice) {
    Open("MenuScene");
    Seconds(2.f);
    Tap("SettingsBtn");
    Seconds(2.f);
    Tap("SoundBtn"); // the settings page's toggle: the menu's is hidden with its page
    ASSERT_EQ(Prefs::GetString(game::SoundKeyName()), "Off");
    Tap("CloseBtn");
    // Gives the menu's toggle a frame, now that its page is shown again, to take over the stored
    // choice.
    Frames(1);
    EXPECT_EQ(Label(), "Sound Off") << "the menu's toggle should show the choice made in the settings";
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    Seconds(2.f);
    Tap("SoundBtn");
    // The stored "Off" must turn into "On". A toggle still going by the "On" it read when the menu
    // opened would have written "Off" again.
    EXPECT_EQ(Prefs::GetString(game::SoundKeyName()), "On") << "the menu's toggle flipped a stale setting";

    int toggles = 0;
    // The settings page is hidden by now, so the search has to take in inactive objects to reach
    // both toggles.
    for (SoundBtn* toggle : engine::GameObject::FindObjectsOfType<SoundBtn>(true)) {
        EXPECT_EQ(toggle->SoundString, game::SoundKeyName());
        ++toggles;
    }
    EXPECT_EQ(toggles, 2) << "one toggle on the menu, one on the settings page";
}

} // namespace
