// Unlocking a vehicle with rewarded videos: the stored video counts per slot, the count on the
// button, the unlock when the count runs out, and stored strings that are missing or damaged.
#include "game/garage/upgrade_manager.h"
#include "game/garage/watch_video_to_unlock.h"
#include "game/state/game_enums.h"
#include "tests/game/garage/garage_fixture.h"

using namespace game;
using engine::Prefs;

namespace {

// Reports completed videos to the vehicle page and follows the countdown from the stored digit to
// the text on the button and, at zero, to the unlock. The counts are one string with a digit per
// slot, starting at slot 0, and the open vehicles are a second string stored under "vehicle".
// WatchVideoToUnlock::instance is set once the button has shown, so each test browses to a locked
// slot before it reports a video. The report goes to the success handler directly, so no video has
// to play.
constexpr const char* kDefaultCounts = "02342343434343434343";

class VideoUnlock : public garage_test::GaragePage {
protected:
    // A completed rewarded video, as the dispatcher reports it.
    void VideoWatched() {
        WatchVideoToUnlock* unlock = WatchVideoToUnlock::instance->get();
        // A failed ASSERT leaves only this helper: the null pointer is not used, but the calling
        // test goes on.
        ASSERT_NE(unlock, nullptr) << "no watch-video button has shown yet";
        unlock->WatchVideoSuccessEvent();
        Frames(1);
    }
    // The count on the button (also while the button is hidden).
    static std::string Count() {
        // Goes through the component and not the visible page. A missing component or text gives
        // "(no count)", which fails the comparison with a readable message.
        WatchVideoToUnlock* unlock = WatchVideoToUnlock::instance->get();
        engine::Text* text = unlock ? unlock->videosCountText.get() : nullptr;
        return text ? text->text : "(no count)";
    }
    // Presses next `slot` times, so it lands on that slot only when slot 0 is on show, as after
    // opening the page. The wait covers the arrow pause and the moves.
    void BrowseTo(int slot) {
        for (int i = 0; i < slot; ++i) {
            Tap("nextBtn");
            Seconds(1.1f);
        }
    }
};

TEST_F(VideoUnlock, TwoCompletedVideosUnlockSlotOneAndStoreBothStrings) {
    Open("CarSelection");
    EXPECT_FALSE(Prefs::HasKey("watchVideoToUnlock")) << "slot 0 is open: the button has not shown yet";
    BrowseTo(1);
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock"), kDefaultCounts) << "stored the first time the button shows";
    ASSERT_EQ(Count(), "2");

    VideoWatched();
    EXPECT_EQ(Count(), "1");
    EXPECT_TRUE(Visible("watchVideoToUnlocKBtn"));
    EXPECT_FALSE(Visible("selectBtn"));
    EXPECT_EQ(Prefs::GetString("vehicle", "(none)"), "(none)") << "one video of two unlocks nothing";

    VideoWatched();
    EXPECT_EQ(Count(), "0");
    EXPECT_TRUE(Visible("selectBtn"));
    EXPECT_FALSE(Visible("buyBtn"));
    EXPECT_FALSE(Visible("watchVideoToUnlocKBtn"));
    EXPECT_EQ(Prefs::GetString("vehicle"), "11000000000000000000");
    // The digit at index 1 went from 2 to 0 over the two videos.
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock"), "00342343434343434343") << "only slot 1's digit changed";
    EXPECT_EQ(GameEnums::TotalCoins(), 0) << "videos pay no coins here";
}

TEST_F(VideoUnlock, CountsSurviveLeavingThePageAndAreKeptPerSlot) {
    Open("CarSelection");
    BrowseTo(2);
    ASSERT_EQ(Count(), "3");
    VideoWatched();
    EXPECT_EQ(Count(), "2");

    Open("LevelSelection");
    Open("CarSelection");
    // The reopened page starts at slot 0, so the browsing counts from there again. Slot 2 is then
    // one more tap away.
    BrowseTo(1);
    EXPECT_EQ(Count(), "2") << "slot 1 keeps its own count";
    Tap("nextBtn");
    Seconds(1.1f);
    EXPECT_EQ(Count(), "2") << "the video watched for slot 2 still counts";
    // One video took the digit at index 2 from 3 to 2, and leaving the page did not put it back.
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock"), "02242343434343434343");
}

TEST_F(VideoUnlock, UnlockingWithCoinsLeavesTheVideoCountAsItWas) {
    Prefs::SetInt("coins", 100000);
    Open("CarSelection");
    BrowseTo(1);
    VideoWatched();
    Tap("buyBtn");
    Frames(1);
    EXPECT_TRUE(Visible("selectBtn"));
    // The one video took slot 1 from 2 to 1, and the unlock with coins neither clears nor restores
    // that digit.
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock"), "01342343434343434343");
}

TEST_F(VideoUnlock, AVideoForASlotWithNothingLeftOnlyShowsZero) {
    // A 0 for slot 1 with no unlocked vehicle stored: the count must not drop below zero, and this
    // video must not unlock the vehicle.
    Prefs::SetString("watchVideoToUnlock", "00342343434343434343");
    Open("CarSelection");
    BrowseTo(1); // locked, but no videos left to count
    ASSERT_TRUE(Visible("watchVideoToUnlocKBtn"));
    EXPECT_EQ(Count(), "0");
    VideoWatched();
    EXPECT_EQ(Count(), "0");
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock"), "00342343434343434343");
    EXPECT_EQ(Prefs::GetString("vehicle", "(none)"), "(none)");
}

TEST_F(VideoUnlock, ADamagedStoredCountReadsTheDefaultForThatSlotAndIsMendedOnTheNextVideo) {
    struct Case {
        const char* stored;
        const char* shown; // slot 5's count
        const char* after; // stored after one video
    };
    // Each case reads 3 for slot 5 from the default, and one video makes it 2. Writing that digit
    // also fills in the missing ones, so all three end as the same full string.
    const Case cases[] = {
        {"0234", "3", "02342243434343434343"},                 // too short: slots 4 on take the default
        {"02342x43434343434343", "3", "02342243434343434343"}, // a damaged digit at slot 5
        {"", "3", "02342243434343434343"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.stored + "\"");
        MakeEngine();
        RegisterGameContent();
        Prefs::SetString("watchVideoToUnlock", c.stored);
        Open("CarSelection");
        BrowseTo(5);
        EXPECT_EQ(Count(), c.shown);
        VideoWatched();
        EXPECT_EQ(Count(), "2");
        EXPECT_EQ(Prefs::GetString("watchVideoToUnlock"), c.after);
    }
}

} // namespace
