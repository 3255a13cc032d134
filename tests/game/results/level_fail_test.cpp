// The level-fail page: the coin total and the page action when it opens, where each button
// leads in each mode, and that it never pays or opens levels.
#include "game/publisher/varn_configs.h"
#include "game/results/level_fail.h"
#include "game/state/sound_manager.h"
#include "tests/game/results/result_page_fixture.h"

using namespace results_test;
using game::GameEnumsManager;

namespace {

// Opens the level-fail page after a drive in a chosen mode, presses one button and checks where
// the player is sent and that coins, opened levels and toasts are unchanged. The table test boots
// a new game for each row, so no press affects the next, and it sets known values before the page
// opens. A second test checks the change of music on opening. Page() throws when no page is
// registered, which ends the test with a message instead of a null dereference.
class LevelFailPage : public ResultPageTest {
protected:
    game::LevelFail& Page() {
        game::LevelFail* page = game::LevelFail::instance->get();
        if (!page) throw std::runtime_error("expected the level-fail page, found none");
        return *page;
    }
};

TEST_F(LevelFailPage, EachButtonLeadsByModeAndNothingIsPaidOrOpened) {
    struct Case {
        Mode mode;
        const char* button;
        const char* leadsTo; // "" when the page stays
    };
    const Case cases[] = {
        {Mode::Levels, "RetryBtn", "LevelSelection"}, // back to the list, not straight into the level
        {Mode::freeRoam, "RetryBtn", "ModeSelection"},
        {Mode::multiplayer, "RetryBtn", ""},
        {Mode::specialEvent, "RetryBtn", ""},
        {Mode::Levels, "HomeBtn", "MenuScene"},
        {Mode::multiplayer, "HomeBtn", "MenuScene"},
        {Mode::freeRoam, "CarsBtn", "CarSelection"},
        {Mode::specialEvent, "CarsBtn", "CarSelection"},
        {Mode::Levels, "ShareBtn", ""},
        {Mode::Levels, "MoreGamesBtn", ""},
        {Mode::Levels, "RateUsBtn", ""},
    };
    for (const Case& c : cases) {
        BootToMenu();
        GameEnumsManager::SetTotalCoins(640);
        // Matches the level driven below: a page that opened the next level would move this count
        // from 4 to 5.
        GameEnumsManager::SetLevelsUnlocked(4);
        // Set before opening so that the 1 expected below must have been written afterwards; the
        // level driven is 4, so it is not that number either.
        game::VARNConfigs::instance->get()->levelNumber = -1;
        Open("LevelFail", c.mode, 4);
        const std::string what = std::string(ModeName(c.mode)) + " " + c.button;
        EXPECT_EQ(Page().totalCoinsText->text, "640") << what;
        EXPECT_EQ(game::VARNConfigs::instance->get()->levelNumber, 1) << what << ": the page action with level 1";
        EXPECT_EQ(engine::UiTestDriver::IsVisible("RetryBtn"), c.mode == Mode::Levels || c.mode == Mode::freeRoam)
            << what << ": \"retry\" shows only where it leads somewhere";
        // In multiplayer and specialEvent the retry button is hidden, so Press calls the page's
        // handler directly, and even then the page must stay.
        Press(Page(), c.button);
        EXPECT_EQ(LeftFor(), c.leadsTo) << what;
        // LeftFor() returns "" for any scene other than Loading, so an empty result alone does not
        // prove that the page stayed.
        if (!*c.leadsTo) {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelFail") << what;
        }
        EXPECT_EQ(GameEnumsManager::TotalCoins(), 640) << what;
        EXPECT_EQ(GameEnumsManager::LevelsUnlocked(), 4) << what;
        EXPECT_TRUE(NewToasts().empty()) << what;
    }
}

TEST_F(LevelFailPage, TheMenuMusicPlaysAndTheDriveMusicStops) {
    game::SoundManager* sound = game::SoundManager::instance->get();
    ASSERT_NE(sound, nullptr);
    sound->StopAll();
    // The drive music has to be started first, or the check that it stopped would pass without the
    // page doing anything.
    sound->PlaySound(sound->Sound_InGameBG.get());
    Open("LevelFail", Mode::Levels, 2);
    EXPECT_TRUE(sound->Sound_Menu->isPlaying());
    EXPECT_FALSE(sound->Sound_InGameBG->isPlaying());
}

} // namespace
