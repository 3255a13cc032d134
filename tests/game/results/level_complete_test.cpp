// The level-complete page: what it shows and unlocks when it opens, and what each button pays
// and where it leads in each game mode, with and without the rewarded video having paid.
#include "engine/ads/scripted_ad_provider.h"
#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "game/driving/play/in_game_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/results/level_complete.h"
#include "game/results/pre_l_c.h"
#include "game/scenes/gameplay_levels.h"
#include "game/state/sound_manager.h"
#include "tests/game/results/result_page_fixture.h"

#include <algorithm>
#include <set>

using namespace results_test;
using game::GameEnumsManager;
using game::LevelComplete;

namespace {

// Opens the page in a chosen mode and level, presses its buttons and checks the coins, the toasts
// and the scene it leaves for.
class LevelCompletePage : public ResultPageTest {
protected:
    LevelComplete& Page() {
        // Looked up on each call, because booting and opening again replaces the page. A missing
        // page throws, since a reference cannot stand for "none"; gtest reports the exception as a
        // failure.
        LevelComplete* page = LevelComplete::instance->get();
        if (!page) throw std::runtime_error("expected the level-complete page, found none");
        return *page;
    }
    // What the rewarded video grants on this page once watched to the end: the video payout into
    // the coins, and its button hidden.
    void PayTheVideo() {
        // Applies the outcome of a watched video directly, without an advert. fourTimesScore is
        // twice the page's base payout, whatever its name says: 800 for a base of 400.
        LevelComplete& page = Page();
        GameEnumsManager::AddCoins(page.fourTimesScore);
        page.fourtimesScorevideoBtn->SetActive(false);
    }
};

// From 1000 coins, career level 3 gives 1400 with the base payout of 400. After the video, "next"
// stops at 1000 + 800 = 1800, while retry, home and cars still add the base for 2200. Free roam
// follows the same pattern with 700 and 1400. Special events and multiplayer pay no base on any
// button listed, so a special event after the video ends at 1800.
TEST_F(LevelCompletePage, EachButtonPaysAndLeadsByModeWithAndWithoutTheVideo) {
    // Career level 3 pays 400 (video 800); the free-roam drive handed on 700 (video 1400).
    struct Case {
        Mode mode;
        const char* button;
        bool video;
        int coinsAfter; // from 1000
        // An empty name means the button leaves the page open.
        const char* leadsTo;
        int toastOf; // the payout confirmed by a toast, 0 for none
    };
    const Case cases[] = {
        {Mode::Levels, "NextBtn", false, 1400, "LevelSelection", 400},
        {Mode::Levels, "NextBtn", true, 1800, "LevelSelection", 0},
        {Mode::Levels, "RetryBtn", false, 1400, "LevelSelection", 400},
        {Mode::Levels, "RetryBtn", true, 2200, "LevelSelection", 400},
        {Mode::Levels, "HomeBtn", false, 1400, "MenuScene", 400},
        {Mode::Levels, "HomeBtn", true, 2200, "MenuScene", 400},
        {Mode::Levels, "CarsBtn", false, 1400, "CarSelection", 400},
        {Mode::Levels, "CarsBtn", true, 2200, "CarSelection", 400},
        {Mode::Levels, "ShareBtn", false, 1000, "", 0},
        {Mode::Levels, "MoreGamesBtn", false, 1000, "", 0},
        {Mode::Levels, "RateUsBtn", false, 1000, "", 0},
        {Mode::freeRoam, "NextBtn", false, 1700, "ModeSelection", 700},
        {Mode::freeRoam, "NextBtn", true, 2400, "ModeSelection", 0},
        {Mode::freeRoam, "RetryBtn", false, 1700, "ModeSelection", 700},
        {Mode::freeRoam, "RetryBtn", true, 3100, "ModeSelection", 700},
        {Mode::freeRoam, "HomeBtn", true, 3100, "MenuScene", 700},
        {Mode::freeRoam, "CarsBtn", false, 1700, "CarSelection", 700},
        {Mode::multiplayer, "NextBtn", false, 1000, "", 0},
        {Mode::multiplayer, "RetryBtn", false, 1000, "", 0},
        {Mode::multiplayer, "HomeBtn", false, 1000, "MenuScene", 0},
        {Mode::multiplayer, "CarsBtn", false, 1000, "CarSelection", 0},
        {Mode::specialEvent, "NextBtn", false, 1000, "", 0},
        {Mode::specialEvent, "RetryBtn", true, 1800, "", 0},
        {Mode::specialEvent, "HomeBtn", true, 1800, "MenuScene", 0},
        {Mode::specialEvent, "CarsBtn", false, 1000, "CarSelection", 0},
    };
    for (const Case& c : cases) {
        // Booting again for each case gives it a page of its own, so a press from the previous
        // case cannot count here.
        BootToMenu();
        GameEnumsManager::SetTotalCoins(1000);
        // Set before Open, because the page works out its payout while opening. Career cases set
        // it too, and their payout of 400 shows that it is ignored there.
        game::InGameManager::FinalScore = 700;
        Open("LevelComplete", c.mode, 3);
        if (c.video) PayTheVideo();
        Press(Page(), c.button);
        const std::string what = std::string(ModeName(c.mode)) + " " + c.button + (c.video ? " after the video" : "");
        EXPECT_EQ(GameEnumsManager::TotalCoins(), c.coinsAfter) << what;
        EXPECT_EQ(LeftFor(), c.leadsTo) << what << ": expected the loading page to open \"" << c.leadsTo << "\"";
        // Tests the first character, so it is true for the empty name.
        if (!*c.leadsTo) {
            EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelComplete")
                << what << ": expected the page to stay";
        }
        const std::vector<std::string> toasts = NewToasts();
        if (c.toastOf) {
            EXPECT_EQ(toasts, std::vector<std::string>{std::to_string(c.toastOf) + " Coins Added Successfully"})
                << what;
        } else {
            // gtest evaluates the streamed message only on failure, when the list has an entry, so
            // front() is not reached on an empty one.
            EXPECT_TRUE(toasts.empty()) << what << ": expected no toast, found \"" << toasts.front() << "\"";
        }
    }
}

// Next and retry are hidden in the two modes where the button table above has them lead nowhere.
TEST_F(LevelCompletePage, OnlyButtonsThatLeadSomewhereShow) {
    struct Case {
        Mode mode;
        bool onward; // "NextBtn" and "RetryBtn" shown
    };
    for (const Case c : {Case{Mode::freeRoam, true}, Case{Mode::Levels, true}, Case{Mode::multiplayer, false},
                         Case{Mode::specialEvent, false}}) {
        BootToMenu();
        Open("LevelComplete", c.mode, 2);
        for (const char* name : {"NextBtn", "RetryBtn"})
            EXPECT_EQ(engine::UiTestDriver::IsVisible(name), c.onward) << ModeName(c.mode) << " " << name;
        // These show in all four modes. In multiplayer the payout texts are empty, yet they still
        // count as visible.
        for (const char* name : {"HomeBtn", "CarsBtn", "ShareBtn", "MoreGamesBtn", "RateUsBtn",
                                 "fourtimesScorevideoBtn", "totalCoinsText", "levelScoreText", "fourTimesScoreText"})
            EXPECT_TRUE(engine::UiTestDriver::IsVisible(name)) << ModeName(c.mode) << " " << name;
    }
}

// A level is opened only in career mode and only when the level played equals the stored number: 5
// of 5 gives 6, while 3 of 5 leaves 5. Free roam at level 5 of 5 leaves 5 as well, so the mode
// matters and not just the number.
TEST_F(LevelCompletePage, OpeningShowsThePayoutAndRaisesTheOpenLevelsOnlyAfterTheHighestCareerLevel) {
    struct Case {
        Mode mode;
        int level;
        int storedLevels;
        int levelsAfter;
        const char* payout; // shown in levelScoreText; "" for none
        const char* video;
        int pageActionLevel; // the level number of the page action, -1 for none
    };
    const Case cases[] = {
        {Mode::Levels, 3, 5, 5, "400", "800", 3},       // a replay opens nothing
        {Mode::Levels, 5, 5, 6, "500", "1000", 5},      // the highest open level opens the next
        {Mode::Levels, 15, 15, 16, "2000", "4000", 15}, // the last level still counts up
        {Mode::Levels, 1, 1, 2, "300", "600", 1},        {Mode::freeRoam, 5, 5, 5, "700", "1400", 5},
        {Mode::specialEvent, 5, 5, 5, "500", "1000", 5}, {Mode::multiplayer, 5, 5, 5, "", "", -1},
    };
    for (const Case& c : cases) {
        BootToMenu();
        GameEnumsManager::SetTotalCoins(1234);
        GameEnumsManager::SetLevelsUnlocked(c.storedLevels);
        game::InGameManager::FinalScore = 700;
        // A marker no level uses: if it is still there after opening, no page action ran, as
        // expected in multiplayer.
        game::VARNConfigs::instance->get()->levelNumber = -1;
        Open("LevelComplete", c.mode, c.level);
        const std::string what = std::string(ModeName(c.mode)) + " level " + std::to_string(c.level);
        EXPECT_EQ(GameEnumsManager::LevelsUnlocked(), c.levelsAfter) << what << " with " << c.storedLevels << " open";
        EXPECT_EQ(Page().levelScoreText->text, c.payout) << what;
        EXPECT_EQ(Page().fourTimesScoreText->text, c.video) << what;
        EXPECT_EQ(Page().totalCoinsText->text, "1234") << what;
        EXPECT_EQ(game::VARNConfigs::instance->get()->levelNumber, c.pageActionLevel) << what << ": page action";
        // Opening shows the payout without crediting it; the coins change when a button is
        // pressed.
        EXPECT_EQ(GameEnumsManager::TotalCoins(), 1234) << what << ": nothing is paid before a button";
    }
}

TEST_F(LevelCompletePage, TheMenuMusicPlaysAndTheDriveMusicStops) {
    game::SoundManager* sound = game::SoundManager::instance->get();
    ASSERT_NE(sound, nullptr);
    // Starts from a known state in which the drive music alone plays, so both checks below show an
    // effect of opening the page.
    sound->StopAll();
    sound->PlaySound(sound->Sound_InGameBG.get());
    Open("LevelComplete", Mode::Levels, 1);
    EXPECT_TRUE(sound->Sound_Menu->isPlaying());
    EXPECT_FALSE(sound->Sound_InGameBG->isPlaying());
}

TEST_F(LevelCompletePage, FreeRoamPaysTheHandedOnScoreOrAfterALostDriveAConsolation) {
    // A won drive pays what it handed on, plus 100 per stored play count.
    game::InGameManager::FinalScore = 650;
    Open("LevelComplete", Mode::freeRoam);
    EXPECT_EQ(Page().freeRoamScore, 650);
    BootToMenu();
    // Stored after the boot and before Open, which reads it: 650 + 2 × 100 = 850.
    engine::Prefs::SetInt("ingamesessions", 2);
    game::InGameManager::FinalScore = 650;
    Open("LevelComplete", Mode::freeRoam);
    EXPECT_EQ(Page().freeRoamScore, 850);

    // A lost drive: one of the four consolations, never 0, then the flag is spent.
    std::set<int> drawn;
    // With even draws, 24 runs would miss one of the four amounts about 0.4 % of the time; the
    // fixed seeds are there to make the outcome repeatable.
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        BootToMenu(seed);
        // A handed-on score of 0 together with the flag: a payout above 0 can then come only from
        // the consolation.
        game::InGameManager::FinalScore = 0;
        game::PreLC::freeRoamLoose = true;
        Open("LevelComplete", Mode::freeRoam);
        drawn.insert(Page().freeRoamScore);
        // Opening the page clears the flag. Left set, it would replace the score of the next
        // drive, which the 900 below would reveal.
        EXPECT_FALSE(game::PreLC::freeRoamLoose.get()) << "expected the consolation flag spent";
        EXPECT_EQ(Page().levelScoreText->text, std::to_string(Page().freeRoamScore));
        EXPECT_EQ(Page().fourTimesScore, 2 * Page().freeRoamScore);
        // The next won drive pays its own score again.
        engine::SceneManager::LoadScene("GamePlay");
        // The level-complete page has to be left before it can open anew, and the frames let the
        // scene change take effect.
        Frames(2);
        game::InGameManager::FinalScore = 900;
        Open("LevelComplete", Mode::freeRoam);
        EXPECT_EQ(Page().freeRoamScore, 900) << "seed " << seed;
    }
    // Comparing the whole set also rules out amounts other than these four.
    EXPECT_EQ(drawn, (std::set<int>{1000, 1500, 2000, 2500})) << "expected all four consolations over 24 runs";
}

// The first press claims the page: later ones neither pay nor change the destination, whether they
// come from another button or the same one.
TEST_F(LevelCompletePage, ASecondPressWhileThePageLeavesPaysNothingMore) {
    GameEnumsManager::SetTotalCoins(0);
    Open("LevelComplete", Mode::Levels, 3);
    // Two fingers lift in the same frame, over "home" and "cars".
    Page().OnButtonClickEvent("HomeBtn");
    // Calling the handler directly puts all three presses before the next frame. Three payouts
    // would give 1200 instead of 400.
    Page().OnButtonClickEvent("CarsBtn");
    Page().OnButtonClickEvent("HomeBtn");
    Frames(1);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 400) << "expected the base payout once";
    EXPECT_EQ(NewToasts().size(), 1u);
    EXPECT_EQ(LeftFor(), "MenuScene") << "expected the first press to decide";
}

TEST_F(LevelCompletePage, TheVideoButtonPaysNothingWithoutACompletedVideo) {
    GameEnumsManager::SetTotalCoins(50);
    Open("LevelComplete", Mode::Levels, 3);
    // Must be set before the tap, since the advert answers with whatever result is scripted by
    // then.
    engine::Ads::SetScriptedResult(engine::ScriptedAdResult::skip); // the player closes the video early
    const engine::TapOutcome tap = engine::UiTestDriver::Tap(*engine, "fourtimesScorevideoBtn");
    // Stops the test if the tap missed, because unchanged coins would then prove nothing about the
    // video.
    ASSERT_TRUE(tap.ok && tap.pressedTarget) << tap.error;
    Frames(2);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 50);
    // The button stays, so the player can try the video again.
    EXPECT_TRUE(engine::UiTestDriver::IsVisible("fourtimesScorevideoBtn"));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "LevelComplete");
}

TEST_F(LevelCompletePage, TheDesignedTableHoldsOnePayoutPerCareerLevelAndALevelPastItPaysTheLast) {
    Open("LevelComplete", Mode::Levels, 1);
    // A copy, because the table is compared again further down, after another boot has replaced
    // this page.
    const std::vector<std::int32_t> table = Page().scoreForLevels;
    ASSERT_EQ(static_cast<int>(table.size()), game::play::CareerLevelCount())
        << "expected one payout per career level in assets/results.json";
    EXPECT_TRUE(std::all_of(table.begin(), table.end(), [](int v) { return v > 0; }));
    // Entries count from 0, so level 3 is at index 2.
    EXPECT_EQ(table[2], 400);
    // Past the table (a level number no level selection offers): the last entry, and a log line.
    BootToMenu();
    std::vector<std::string> lines;
    // The callback writes into a local list, so it is removed before that list goes out of scope.
    // Lines from other tags are dropped to keep the count exact.
    const int listener = engine::AddLogListener([&](std::string_view tag, std::string_view message) {
        if (tag == "results") lines.emplace_back(message);
    });
    // Stored number and level played are equal, which within the career would raise the number to
    // 17. That it stays at 16 shows the limit at work.
    GameEnumsManager::SetLevelsUnlocked(16);
    Open("LevelComplete", Mode::Levels, 16);
    engine::RemoveLogListener(listener);
    EXPECT_EQ(Page().myScore, table.back());
    EXPECT_EQ(GameEnumsManager::LevelsUnlocked(), 16) << "expected no level past the career to open";
    // Stops on a wrong count, because the next line reads the first entry.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no entry for level 16"), std::string::npos) << lines[0];
}

} // namespace
