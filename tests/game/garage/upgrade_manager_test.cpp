// The vehicle page: the row and its arrows with the pause, unlocking with coins (a threshold that
// keeps the coins), select and back, and the slot that the play scene drives.
#include "engine/tween/tween.h"
#include "game/garage/upgrade_manager.h"
#include "game/garage/vehicle_stats_panel.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums.h"
#include "tests/game/garage/garage_fixture.h"

using namespace game;
using engine::Prefs;

namespace {

// Drives the vehicle page with its arrows and buttons, and checks the vehicles' places, the
// visible buttons, the hint and the stored "vehicle" string. An arrow starts two moves and a pause
// that hides the arrows, so most tests browse with a helper that waits until both are over before
// the next tap. Prices are written into the open page and take effect when the test then browses
// to that slot. The static carIndex names the vehicle on show and is what the play scene receives.
class VehiclePage : public garage_test::GaragePage {
protected:
    UpgradeManager& Page() { return *UpgradeManager::Instance->get(); }
    engine::Vector3 CarAt(int slot) {
        return Page().carArray.at(static_cast<std::size_t>(slot)).get()->transform()->localPosition();
    }
    // Next or previous, then the whole arrow pause and the moves.
    void Browse(const char* arrow) {
        Tap(arrow);
        Seconds(1.1f);
    }
};

// The arguments run x, z, y. The two axes that move get a tolerance of 0.001, while the height is
// compared almost exactly because no move should touch it.
void ExpectFlat(engine::Vector3 found, float x, float z, float y, const std::string& what) {
    EXPECT_NEAR(found.x, x, 1e-3f) << what;
    EXPECT_NEAR(found.z, z, 1e-3f) << what;
    EXPECT_FLOAT_EQ(found.y, y) << what << ": the height changed";
}

TEST_F(VehiclePage, AFreshInstallShowsSlotZeroToDriveAndSlotOneToUnlockWithTwoVideos) {
    Open("CarSelection");
    ASSERT_NE(UpgradeManager::Instance->get(), nullptr);
    EXPECT_EQ(UpgradeManager::carIndex.get(), 0);
    EXPECT_TRUE(Visible("selectBtn"));
    EXPECT_FALSE(Visible("buyBtn"));
    EXPECT_FALSE(Visible("watchVideoToUnlocKBtn"));
    EXPECT_FALSE(Visible("prevBtn")) << "nothing comes before slot 0";
    EXPECT_FALSE(Visible("lockedBadge"));
    ASSERT_EQ(Page().carArray.size(), 20u) << "the play scene's 20 vehicles";
    ASSERT_EQ(Page().carCostAry.size(), 20u) << "one price per vehicle";
    EXPECT_EQ(Page().carCostAry[0], 0) << "the first vehicle is free";

    Browse("nextBtn");
    EXPECT_EQ(UpgradeManager::carIndex.get(), 1);
    EXPECT_FALSE(Visible("selectBtn"));
    EXPECT_TRUE(Visible("buyBtn"));
    EXPECT_TRUE(Visible("watchVideoToUnlocKBtn"));
    // Slot 1 has never had a video counted, so the button shows its starting count.
    EXPECT_EQ(TextOf("videosCountText"), "2");
    EXPECT_EQ(TextOf("carCostText"), std::to_string(Page().carCostAry[1]));
    EXPECT_TRUE(Visible("lockedBadge"));
    EXPECT_EQ(Prefs::GetString("vehicle"), "") << "browsing stores nothing";
}

TEST_F(VehiclePage, NextMovesTheOldVehicleOutAndTheNewOneInAfterItsDelayKeepingTheirHeights) {
    Open("CarSelection");
    // Each vehicle's height is noted before the first move, since the checks compare a vehicle
    // with its own height and not with a shared one.
    const float y0 = CarAt(0).y, y1 = CarAt(1).y;
    ExpectFlat(CarAt(0), UpgradeManager::kOnShowX, UpgradeManager::kOnShowZ, y0, "slot 0 at the start");
    ExpectFlat(CarAt(1), UpgradeManager::kUpcomingX, UpgradeManager::kUpcomingZ, y1, "slot 1 at the start");
    Tap("nextBtn");
    // At 0.4 s the new vehicle must not have started yet. The further 0.7 s bring the wait to 1.1
    // s, as in Browse, when both vehicles are at rest.
    Seconds(0.4f);
    ExpectFlat(CarAt(1), UpgradeManager::kUpcomingX, UpgradeManager::kUpcomingZ, y1, "slot 1 within its delay");
    Seconds(0.7f);
    ExpectFlat(CarAt(0), UpgradeManager::kPassedX, UpgradeManager::kPassedZ, y0, "slot 0 after next");
    ExpectFlat(CarAt(1), UpgradeManager::kOnShowX, UpgradeManager::kOnShowZ, y1, "slot 1 after next");

    // Previous runs the moves backwards: slot 0 returns from the passed place, and slot 1 goes
    // back to the upcoming place.
    Browse("prevBtn");
    EXPECT_EQ(UpgradeManager::carIndex.get(), 0);
    ExpectFlat(CarAt(0), UpgradeManager::kOnShowX, UpgradeManager::kOnShowZ, y0, "slot 0 after previous");
    ExpectFlat(CarAt(1), UpgradeManager::kUpcomingX, UpgradeManager::kUpcomingZ, y1, "slot 1 after previous");
}

TEST_F(VehiclePage, AnArrowHidesBothArrowsForThePauseAndTheyReturnTogether) {
    Open("CarSelection");
    Tap("nextBtn");
    Frames(1);
    EXPECT_FALSE(Visible("nextBtn"));
    EXPECT_FALSE(Visible("prevBtn"));
    // One frame and 0.6 s stay just short of the pause, and the next 0.1 s pass it. Slot 1 has
    // neighbours on both sides, so both arrows belong on the page afterwards.
    Seconds(0.6f);
    EXPECT_FALSE(Visible("nextBtn")) << "the pause is 0.65 s";
    EXPECT_FALSE(Visible("prevBtn")) << "the pause is 0.65 s";
    Seconds(0.1f);
    EXPECT_TRUE(Visible("nextBtn"));
    EXPECT_TRUE(Visible("prevBtn"));
}

TEST_F(VehiclePage, AtBothEndsTheArrowPointingPastTheEndOnlyClicks) {
    struct End {
        bool last;
        const char* arrow;
    };
    // Each end starts on its own engine, with the game content registered again before the page
    // opens, in the same order as in SetUp.
    for (const End end : {End{false, "prevBtn"}, End{true, "nextBtn"}}) {
        SCOPED_TRACE(end.arrow);
        MakeEngine();
        RegisterGameContent();
        Open("CarSelection");
        const int lastSlot = static_cast<int>(Page().carArray.size()) - 1;
        // To the end and through one more arrow pause, which shows both arrows again there.
        Browse("nextBtn");
        // One tap has already led to slot 1. For the last end, 18 more lead to slot 19 of 20; for
        // the first end, one step back leads to slot 0. Opening the page alone would not do for
        // slot 0, as it hides the previous arrow there and a hidden arrow can't be tapped.
        if (end.last)
            for (int i = 1; i < lastSlot; ++i)
                Browse("nextBtn");
        else
            Browse("prevBtn");
        const int slot = end.last ? lastSlot : 0;
        ASSERT_EQ(UpgradeManager::carIndex.get(), slot);
        ASSERT_TRUE(Visible(end.arrow)) << "the pause shows both arrows again, also at the end of the row";

        const engine::Vector3 before = CarAt(slot);
        // Counted only now, because the browsing above has played clicks of its own.
        const unsigned clicks = Clicks();
        Tap(end.arrow);
        Frames(2);
        EXPECT_EQ(Clicks(), clicks + 1) << "the press plays the click";
        EXPECT_EQ(UpgradeManager::carIndex.get(), slot);
        EXPECT_TRUE(Visible("nextBtn")) << "no arrow pause starts";
        EXPECT_TRUE(Visible("prevBtn")) << "no arrow pause starts";
        // No tween on the vehicle and an exactly equal position together show that no move began,
        // not even one that is still waiting or has barely started.
        EXPECT_EQ(engine::Tween::Count(Page().carArray[static_cast<std::size_t>(slot)].get()), 0) << "nothing moves";
        EXPECT_EQ(CarAt(slot), before);
    }
}

TEST_F(VehiclePage, ReachingTheLastVehicleHidesTheNextArrowUntilThePauseEnds) {
    Open("CarSelection");
    const int last = static_cast<int>(Page().carArray.size()) - 1;
    // Stops at slot 18 of 0 to 19, so the tap that reaches the last vehicle can be checked without
    // waiting out its pause.
    for (int i = 1; i < last; ++i)
        Browse("nextBtn");
    Tap("nextBtn");
    EXPECT_FALSE(Visible("nextBtn")) << "the last vehicle hides the next arrow at once";
    // Checked straight after the tap, with no frame run by the test in between. The pause test
    // above runs one frame first and finds both arrows hidden.
    EXPECT_TRUE(Visible("prevBtn"));
}

TEST_F(VehiclePage, UnlockingWithCoinsNeedsTheWholePriceAndKeepsTheCoins) {
    struct Case {
        int coins;
        bool unlocks;
    };
    // Exactly the price is enough: 500 coins unlock, 499 do not.
    for (const Case c : {Case{500, true}, Case{499, false}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", price 500");
        MakeEngine();
        RegisterGameContent();
        Prefs::SetInt("coins", c.coins);
        Open("CarSelection");
        // Set before browsing, so the page already has this price when slot 1 comes on show.
        Page().carCostAry[1] = 500;
        Browse("nextBtn");
        Tap("buyBtn");
        Frames(1);
        EXPECT_EQ(GameEnums::TotalCoins(), c.coins) << "the coin total is a threshold, not spent";
        // The fallback "(none)" tells a key that was never written from a stored string: a refused
        // unlock must write nothing, although the page itself holds "1" followed by zeros in
        // memory.
        EXPECT_EQ(Prefs::GetString("vehicle", "(none)"), c.unlocks ? "11000000000000000000" : "(none)");
        EXPECT_EQ(Visible("selectBtn"), c.unlocks);
        EXPECT_EQ(Visible("buyBtn"), !c.unlocks);
        EXPECT_EQ(Visible("watchVideoToUnlocKBtn"), !c.unlocks);
        EXPECT_EQ(Page().vehicleBoughtString, c.unlocks ? "11000000000000000000" : "10000000000000000000");
    }
}

TEST_F(VehiclePage, TheLineUnderTheUnlockButtonSaysTheCoinsAreKept) {
    Prefs::SetInt("coins", 380);
    Open("CarSelection");
    // With 380 coins stored, the hint must report 500 - 380 = 120 to go.
    Page().carCostAry[1] = 500;
    Browse("nextBtn");
    EXPECT_TRUE(Visible("unlockHintText"));
    EXPECT_EQ(TextOf("unlockHintText"), "Reach 500 coins to unlock: 120 to go, none spent");
    Prefs::SetInt("coins", 500);
    // The coins were changed in the store without the page's knowledge, so the check is run by
    // hand to refresh the hint. Slot 1 stays on show.
    Page().CarUnlockCheck(0);
    EXPECT_EQ(TextOf("unlockHintText"), "Enough coins! Unlocking keeps every coin");
    Tap("buyBtn");
    EXPECT_FALSE(Visible("unlockHintText")) << "an unlocked vehicle needs no hint";
}

TEST_F(VehiclePage, SelectDrivesTheVehicleOnShowAndComingBackStartsAtSlotZero) {
    // Slots 0 and 2 are open and slot 1 is locked, so the way to slot 2 also shows that a locked
    // vehicle can be browsed past.
    Prefs::SetString("vehicle", "10100000000000000000");
    Open("CarSelection");
    Browse("nextBtn");
    Browse("nextBtn");
    ASSERT_TRUE(Visible("selectBtn"));
    Tap("selectBtn");
    Frames(1);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(UpgradeManager::carIndex.get(), 2) << "the play scene drives the vehicle that was on show";

    // Reopening resets the index and lays out the row afresh: slot 2, on show before, waits at the
    // upcoming place again.
    Open("CarSelection");
    EXPECT_EQ(UpgradeManager::carIndex.get(), 0);
    EXPECT_NEAR(CarAt(0).x, UpgradeManager::kOnShowX, 1e-4f);
    EXPECT_NEAR(CarAt(2).x, UpgradeManager::kUpcomingX, 1e-4f);
}

TEST_F(VehiclePage, BackLeadsToLevelSelectionInEveryMode) {
    using Mode = ModeSelectManager::ModeType;
    // Each round ends on LevelSelection and reopens the vehicle page, so the scene found after the
    // tap is the result of that tap and not left over from the round before.
    for (const Mode mode : {Mode::freeRoam, Mode::Levels, Mode::multiplayer, Mode::specialEvent}) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(mode)));
        ModeSelectManager::modetype = mode;
        Open("CarSelection");
        Tap("BackBtnClicked");
        Frames(1);
        EXPECT_EQ(Scene(), "LevelSelection");
    }
}

TEST_F(VehiclePage, TheTurntableTurnsTheVehicleOnShow) {
    Open("CarSelection");
    // The turning part is a child of the vehicle object, so its own local angle is read.
    engine::Transform* platter = Page().carArray[0].get()->transform()->Find("Platter");
    ASSERT_NE(platter, nullptr);
    const float before = platter->localEulerAngles().y;
    Seconds(1.f);
    // Adding 360 before the remainder keeps the turn positive when the angle wraps: from 350 to 20
    // degrees gives 20 - 350 + 360 = 30.
    const float turned = std::fmod(platter->localEulerAngles().y - before + 360.f, 360.f);
    EXPECT_GT(turned, 1.f) << "expected the platter to have turned, found " << turned << " degrees";
    EXPECT_LT(turned, 90.f) << "a slow showroom turn, found " << turned << " degrees in a second";
}

} // namespace

namespace {

// The bars are shared by all vehicles, one per stat, while the ratings are kept per slot and then
// per stat. Slot 0 is read as the page opens and slot 1 after browsing, so the bars must have been
// refilled in between.
TEST_F(VehiclePage, TheStatBarsFollowTheVehicleOnShow) {
    Open("CarSelection");
    auto* panel = engine::GameObject::Find("StatsPanel")->GetComponent<VehicleStatsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->ratings.size(), Page().carArray.size());
    for (int slot : {0, 1}) {
        if (slot == 1) Browse("nextBtn");
        for (std::size_t stat = 0; stat < VehicleStatsPanel::kStats; ++stat) {
            const float rating = panel->ratings[static_cast<std::size_t>(slot)][stat];
            EXPECT_GE(rating, 0.2f);
            EXPECT_LE(rating, 1.f);
            EXPECT_FLOAT_EQ(panel->bars[stat].get()->fillAmount, rating) << "slot " << slot << ", stat " << stat;
        }
    }
    // Without this difference the loop would also pass if the bars stayed on slot 0's ratings.
    EXPECT_NE(panel->ratings[0], panel->ratings[1]) << "two different vehicles rate differently";
}

} // namespace
