// The daily bonus on the level selection page, over a table of clock moves: each visit opens the
// page (whose page action asks the bonus for its check) and reads which day's collect button shows.
#include "game/rewards/daily_bonus_controller.h"
#include "game/rewards/daily_bonus_date.h"
#include "tests/game/rewards/rewards_fixture.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;
using game::DailyBonusController;

namespace {

// Drives the daily bonus through its page, with clock moves and direct writes to the stored prefs
// setting up each situation between visits. Visit opens the page and turns what is visible into a
// day number, Collect taps the claim through, and the tests then compare coins, prefs, slot
// pictures and toasts. The clock must be moved before a visit, because the bonus makes its check
// when the page opens. SetUp boots the game first, which also pins the clock that the moves start
// from.
class DailyBonusTest : public rewards_testing::RewardsTest {
protected:
    void SetUp() override {
        RewardsTest::SetUp();
        StartGame();
        Seconds(2.f); // the hub moves on to the menu
    }
    // Asks for the controller anew on each call, so that no pointer is held across a Visit, which
    // loads the scene again.
    DailyBonusController* Daily() { return DailyBonusController::myScript->get(); }
    // Opens level selection and waits for the panel; the day whose collect button shows, 0 for none.
    int Visit() {
        Open("LevelSelection");
        Seconds(1.f);
        // Without a controller there are no slots to probe and the result is 0, the same as for a
        // hidden panel. Tests that expect 0 therefore need their own check that the controller
        // exists.
        const int slots = Daily() ? static_cast<int>(Daily()->BtnCollect.size()) : 0;
        for (int day = 1; day <= slots; ++day)
            if (Visible("BtnCollect" + std::to_string(day))) return day;
        return 0;
    }
    // Days count from 1 and the list from 0, so day 3 reads rewards_[2]. The list must have been
    // filled from Rewards1 first, and the day must be one of its slots.
    int Amount(int day) const { return rewards_[static_cast<std::size_t>(day - 1)]; }
    // The first tap pays and brings up the claimed notice, and the second dismisses it. The wait
    // lets the panel scale away before the next step.
    void Collect(int slot) {
        Tap("BtnCollect" + std::to_string(slot));
        Tap("DR_ClaimedBtnClicked");
        Seconds(0.3f);
    }
    // Copy of the controller's Rewards1, refreshed after each visit of the scenario test and empty
    // before that.
    std::vector<std::int32_t> rewards_;
};

// One step of a scenario: move the clock (or damage the store), then visit and expect a day.
struct Step {
    // Signed duration such as "+23h59m" or "-10h". Advance dereferences the parsed value, so the
    // text has to be a valid duration.
    const char* clockMove; // nullptr: no move
    int offered;           // day expected, 0 for no panel
    // Has no effect when the visit offers nothing.
    bool collect;          // collect the offered day
};

// Steps build on each other: each one starts from the clock and the prefs the step before it left
// behind.
struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

// Moves add up from the last collection. In the second row 23h59m and then 1m make exactly 24 h,
// so day 2 appears. In the fifth row day 3 is offered 30 h after day 2 was collected and is left
// alone; one hour later the distance is 31 h, still a whole day, so day 4 is offered.
TEST_F(DailyBonusTest, TheDayOfferedFollowsTheClock) {
    const Scenario scenarios[] = {
        {"first check, then a day later without collecting", {{nullptr, 1, false}, {"+24h", 2, false}}},
        {"collected: 23 h 59 min later nothing, 24 h later day 2",
         {{nullptr, 1, true}, {"+23h59m", 0, false}, {"+1m", 2, false}}},
        {"47 h 59 min after collecting is one whole day", {{nullptr, 1, true}, {"+47h59m", 2, true}}},
        {"missed days neither skip nor reset",
         {{nullptr, 1, true}, {"+24h", 2, true}, {"+5d", 3, true}, {"+3h", 0, false}}},
        {"checks a day after the last collection advance even when not collected",
         {{nullptr, 1, true}, {"+24h", 2, true}, {"+30h", 3, false}, {"+1h", 4, false}}},
        {"the clock set back after collecting counts as the same day", {{nullptr, 1, true}, {"-10h", 0, false}}},
        {"the clock set back before collecting offers the day again", {{nullptr, 1, false}, {"-3h", 1, false}}},
    };
    // All scenarios run in one game, so the clock is not set back between them and only the moves
    // within a row count. Clearing the three keys keeps the moment, taken flag and day counter of
    // one row out of the next.
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        for (const char* key : {DailyBonusController::LastDayTime, DailyBonusController::BonusTaken,
                                DailyBonusController::PreviousBonusC})
            Prefs::DeleteKey(key);
        // The balance carries over between scenarios, so the expected total starts from what is
        // there now and grows by each amount collected.
        int coins = Coins();
        int stepNumber = 0;
        for (const Step& step : s.steps) {
            ++stepNumber;
            if (step.clockMove) Advance(step.clockMove);
            const int offered = Visit();
            // Tells a missing controller apart from a panel that is rightly hidden, and guards the
            // read of Rewards1 below.
            ASSERT_NE(Daily(), nullptr);
            rewards_ = Daily()->Rewards1;
            EXPECT_EQ(offered, step.offered)
                << "step " << stepNumber << " (" << (step.clockMove ? step.clockMove : "start") << ")";
            // Uses the day really offered, not the expected one, so after a mismatch the tap still
            // goes to a button that is showing.
            if (step.collect && offered > 0) {
                Collect(offered);
                coins += Amount(offered);
                EXPECT_EQ(Coins(), coins) << "expected day " << offered << "'s amount paid at step " << stepNumber;
                EXPECT_EQ(Prefs::GetString(DailyBonusController::BonusTaken), "true");
                EXPECT_EQ(Prefs::GetInt(DailyBonusController::PreviousBonusC), offered);
                const auto stored = game::daily_date::FromText(Prefs::GetString(DailyBonusController::LastDayTime));
                ASSERT_TRUE(stored.has_value());
                // Collect runs on for a moment after the tap that stores the time, so the two are
                // compared within one second instead of exactly.
                EXPECT_LT(std::abs(Clock::LocalNow() - *stored), kTicksPerSecond)
                    << "expected the moment of collection stored, found " << Clock::FormatIso(*stored);
            }
        }
    }
}

TEST_F(DailyBonusTest, TheFirstCheckOffersDayOneHoweverLongAgoTheFirstWake) {
    // Only the moment is written here, forty days back; the test sets neither the taken flag nor
    // the day counter.
    Prefs::SetString(DailyBonusController::LastDayTime,
                     game::daily_date::ToText(Clock::LocalNow() - 40 * kTicksPerDay));
    EXPECT_EQ(Visit(), 1);
    Advance("+24h");
    EXPECT_EQ(Visit(), 2) << "expected a day after the first check to offer day 2";
    EXPECT_EQ(Daily()->Text_Bonus.size(), Daily()->Rewards1.size());
}

TEST_F(DailyBonusTest, PastSlotsShowTheTakenLookWhetherOrNotCollected) {
    EXPECT_EQ(Visit(), 1);
    Advance("+24h");
    EXPECT_EQ(Visit(), 2);
    // Finds the slot at the time of the call, so it reads the page as the second visit left it.
    // Pictures are compared by sprite name.
    auto background = [](int slot) {
        return GameObject::Find("DaySlot" + std::to_string(slot))->GetComponent<Image>()->sprite.name;
    };
    EXPECT_EQ(background(1), Daily()->BonusTakenSprite.name) << "expected day 1 marked past though never collected";
    EXPECT_EQ(background(2), Daily()->BgSprite[0].name) << "expected day 2 as the current slot";
    EXPECT_TRUE(Visible("TomorrowBanner3")) << "expected tomorrow's banner on day 3";
    EXPECT_FALSE(Visible("TomorrowBanner2"));
}

TEST_F(DailyBonusTest, ADamagedStoredMomentCountsFromNowInsteadOfStoppingTheBonus) {
    EXPECT_EQ(Visit(), 1);
    Collect(1);
    // The taken flag and the counter still say day 1 was collected. Counted from now, no day has
    // passed, so nothing is offered until the clock moves on by 24 h.
    Prefs::SetString(DailyBonusController::LastDayTime, "not a date");
    EXPECT_EQ(Visit(), 0) << "expected day 1 taken and the damaged moment replaced by now";
    EXPECT_TRUE(game::daily_date::FromText(Prefs::GetString(DailyBonusController::LastDayTime)).has_value())
        << "expected a readable moment stored again";
    Advance("+24h");
    EXPECT_EQ(Visit(), 2) << "expected the bonus to go on a day later";
}

TEST_F(DailyBonusTest, ADamagedDayCounterStillOffersARealSlot) {
    EXPECT_EQ(Visit(), 1);
    Collect(1);
    // Taken as it stands, -7 would lead to day -6, which has no button. Read as 1, it leads to day
    // 2.
    Prefs::SetInt(DailyBonusController::PreviousBonusC, -7);
    Advance("+24h");
    EXPECT_EQ(Visit(), 2) << "expected a counter below 1 read as day 1";
}

TEST_F(DailyBonusTest, DaysBeyondTheLastSlotShowTheLastButtonAndPayTheLastAmount) {
    EXPECT_EQ(Visit(), 1);
    const int slots = static_cast<int>(Daily()->BtnCollect.size());
    // Counter and flag together pose as a collected last day, and 25 h make one whole day more.
    // With 7 slots the day would be 8 while button 7 shows.
    Prefs::SetInt(DailyBonusController::PreviousBonusC, slots);
    Prefs::SetString(DailyBonusController::BonusTaken, "true");
    Advance("+25h");
    EXPECT_EQ(Visit(), slots) << "expected the last slot's collect button on day " << slots + 1;
    const int before = Coins();
    Tap("BtnCollect" + std::to_string(slots));
    EXPECT_EQ(Coins(), before + Daily()->Rewards1.back());
    EXPECT_EQ(LastToast(), game::DailyRewardToast(Daily()->Rewards1.back()));
    // The counter keeps the real day, not the slot shown, so it runs past the number of slots.
    EXPECT_EQ(Prefs::GetInt(DailyBonusController::PreviousBonusC), slots + 1);
}

TEST_F(DailyBonusTest, TwoPressesOfCollectInOneFramePayOnce) {
    EXPECT_EQ(Visit(), 1);
    const int before = Coins();
    Button* collect = GameObject::Find("BtnCollect1")->GetComponent<Button>();
    // Both presses go straight to the button with no frame between them, so the second arrives
    // before the page has had a frame to react.
    collect->Press();
    collect->Press();
    Frames(1);
    EXPECT_EQ(Coins(), before + Daily()->Rewards1[0]) << "expected one payment";
    EXPECT_TRUE(Visible("DailyRewardCaimedBonus"));
    EXPECT_EQ(GameObject::Find("DailyRewardClaimedText")->GetComponent<Text>()->text,
              std::to_string(Daily()->Rewards1[0]));
    Tap("DR_ClaimedBtnClicked");
    Seconds(0.3f);
    EXPECT_EQ(LastToast(), game::DailyRewardToast(Daily()->Rewards1[0]));
    EXPECT_FALSE(Visible("BtnCollect1")) << "expected the panel scaled away";
}

} // namespace
