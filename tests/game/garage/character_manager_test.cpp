// The rider page: every rider open from the first visit, browsing that switches riders at once,
// select towards the vehicle page, back by mode, and unlocking with coins (the coins are kept).
#include "game/garage/character_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/garage/garage_fixture.h"

#include <thread>

using namespace game;
using engine::Prefs;

namespace {

// Drives the rider page through its buttons and checks what each step leaves behind: the rider
// index, the one active rider in the row, the visible buttons and the stored "character" string.
// The helpers reach the live page through CharacterManager::Instance, so a test opens the scene
// before it uses them. The rider index is static and outlives the page, which is why one test
// follows it into the next scene and then reopens this one to see it start again at 0.
class RiderPage : public garage_test::GaragePage {
protected:
    CharacterManager& Page() { return *CharacterManager::Instance->get(); }
    // The riders of the row that show.
    std::vector<int> ShownSlots() {
        // Comparing the whole list with a single slot checks two things at once: that the rider is
        // active and that no other rider is.
        std::vector<int> shown;
        for (std::size_t i = 0; i < Page().characterArray.size(); ++i)
            if (Page().characterArray[i].get()->activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
};

TEST_F(RiderPage, OpeningThePageOpensEveryRiderAndEachShowsSelect) {
    // Read before the page opens, so the "111111" below can only come from opening it.
    EXPECT_EQ(GameEnumsManager::CharactersUnlocked(), "100000");
    Open("CharacterSelection");
    EXPECT_EQ(Prefs::GetString("character"), "111111");
    ASSERT_EQ(Page().characterArray.size(), 6u);
    EXPECT_FALSE(Visible("prevBtn"));
    // Taps follow slots 0 to 4 only, so the loop ends with slot 5 on show, which the check after
    // it relies on.
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        EXPECT_EQ(CharacterManager::characterIndex.get(), slot);
        EXPECT_EQ(ShownSlots(), std::vector<int>{slot}) << "only the rider on show is active";
        EXPECT_TRUE(Visible("selectBtn"));
        EXPECT_FALSE(Visible("buyBtn"));
        EXPECT_EQ(Visible("nextBtn"), slot < 5);
        EXPECT_EQ(Visible("prevBtn"), slot > 0);
        if (slot < 5) Tap("nextBtn"); // no pause: the next rider shows at once
    }
    const unsigned clicks = Clicks();
    Seconds(1.f); // the click has ended
    // The next button is hidden on the last rider and can't be tapped, so the handler is called
    // directly. It still plays the click, but the index stays at 5.
    Page().NextBtnClicked();
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(CharacterManager::characterIndex.get(), 5) << "next on the last rider changes nothing";
}

TEST_F(RiderPage, SelectTakesTheRiderOnShowToTheVehiclePageThroughLoading) {
    Open("CharacterSelection");
    Tap("nextBtn");
    Tap("nextBtn");
    Tap("selectBtn");
    Frames(1);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "CarSelection");
    // The limit of 600 rounds keeps a load that doesn't finish from hanging the test; the scene
    // check after the loop then fails instead.
    for (int i = 0; i < 600 && Scene() != "CarSelection"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the background load is real work
        Frames(1);
    }
    EXPECT_EQ(Scene(), "CarSelection");
    EXPECT_EQ(CharacterManager::characterIndex.get(), 2) << "the play scene seats the rider that was on show";

    // The index was 2 a moment ago, so a 0 here shows that opening the page resets it.
    Open("CharacterSelection");
    EXPECT_EQ(CharacterManager::characterIndex.get(), 0);
    EXPECT_EQ(ShownSlots(), std::vector<int>{0});
}

TEST_F(RiderPage, BackGoesByTheMode) {
    using Mode = ModeSelectManager::ModeType;
    // In multiplayer the expected scene is the rider page itself: the press clicks but leads
    // nowhere else.
    const struct {
        Mode mode;
        const char* scene;
    } cases[] = {{Mode::freeRoam, "ModeSelection"},
                 {Mode::specialEvent, "ModeSelection"},
                 {Mode::Levels, "LevelSelection"},
                 {Mode::multiplayer, "CharacterSelection"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(static_cast<int>(c.mode)));
        ModeSelectManager::modetype = c.mode;
        Open("CharacterSelection");
        Seconds(1.f);
        const unsigned clicks = Clicks();
        Tap("BackBtnClicked");
        Frames(1);
        EXPECT_EQ(Scene(), c.scene);
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(RiderPage, ALockedRiderUnlocksWhenTheCoinsReachItsPriceAndTheCoinsStay) {
    struct Case {
        int coins;
        bool unlocks;
    };
    // The price is met at equality: 300 coins unlock a rider that costs 300, and 299 do not.
    for (const Case c : {Case{300, true}, Case{299, false}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", price 300");
        MakeEngine();
        RegisterGameContent();
        Prefs::SetInt("coins", c.coins);
        Open("CharacterSelection");
        // The price and the lock are set after Open, because opening the page stores "111111" and
        // would undo the lock. The tap on next then makes the page judge slot 1 by these values.
        Page().characterCostAry[1] = 300;
        Prefs::SetString("character", "100000"); // as if locked again after the page started
        Tap("nextBtn");
        ASSERT_TRUE(Visible("buyBtn"));
        EXPECT_EQ(TextOf("characterCostText"), "300");
        Tap("buyBtn");
        EXPECT_EQ(GameEnumsManager::TotalCoins(), c.coins);
        EXPECT_EQ(Prefs::GetString("character"), c.unlocks ? "110000" : "100000");
        EXPECT_EQ(Visible("selectBtn"), c.unlocks);
        EXPECT_EQ(Visible("buyBtn"), !c.unlocks);
    }
}

} // namespace
