// Shared progress, unlock strings, the open-levels rule and the run's selections.
#include "engine/store/prefs.h"
#include "game/garage/character_manager.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums.h"
#include "game/state/game_enums_manager.h"
#include "game/state/unlock_string.h"
#include "tests/support/engine_test.h"

#include <climits>

using namespace game;

namespace {

// Exercises the saved progress, the rules that change it and the selections that last for one run.
// Coins, levels and unlock strings are stored values that two facades read and write; the
// selections are static values that return to their starting state when MakeEngine begins a new
// run. The unlock string functions take and return plain strings, so their cases are checked
// without the store.
class GameState : public testing_support::EngineTest {};

TEST_F(GameState, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 0);
    // Each character is one slot, with 1 for open and 0 for locked, so a fresh install opens only
    // the first of 20 vehicles.
    EXPECT_EQ(GameEnumsManager::VehiclesUnlocked(), "10000000000000000000");
    EXPECT_EQ(GameEnumsManager::CharactersUnlocked(), "100000");
    EXPECT_EQ(GameEnumsManager::LevelsUnlocked(), 1);
    EXPECT_EQ(GameEnumsManager::controlType(), 1);
    EXPECT_EQ(GameEnums::PlayerName(), "YOU");
    EXPECT_EQ(GameEnums::ShowPlayerNAmePopup(), 0);
}

TEST_F(GameState, BothFacadesAddressTheSameStoredValues) {
    GameEnums::SetTotalCoins(250);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 250);
    GameEnumsManager::SetTotalCoins(75);
    EXPECT_EQ(GameEnums::TotalCoins(), 75);
    GameEnumsManager::SetLevelsUnlocked(4);
    EXPECT_EQ(GameEnums::LevelsUnlocked(), 4);
    GameEnums::SetVehiclesUnlocked("11000000000000000000");
    EXPECT_EQ(GameEnumsManager::VehiclesUnlocked(), "11000000000000000000");
    // The default of -1 can't be mistaken for a stored amount, so a wrong key would show up as -1.
    EXPECT_EQ(engine::Prefs::GetInt("coins", -1), 75) << "stored under the key 'coins'";
}

TEST_F(GameState, OpeningAndTestingSlots) {
    struct Case {
        std::string before;
        int slot;
        std::string after;
    };
    // Slots count from 0, so opening slot 3 changes the fourth character. For "10" and slot 4, two
    // locked slots are filled in first, giving "1000", and the opened one is then added at the
    // end.
    const Case cases[] = {
        {"10000000000000000000", 3, "10010000000000000000"},
        {"10010000000000000000", 3, "10010000000000000000"}, // already open: unchanged
        {"100000", 5, "100001"},
        {"10", 4, "10001"}, // a damaged short string is padded with locked slots
        {"", 0, "1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnlockString::Open(c.before, c.slot), c.after)
            << "opening slot " << c.slot << " of '" << c.before << "'";
        EXPECT_TRUE(UnlockString::IsOpen(c.after, c.slot));
    }
    EXPECT_FALSE(UnlockString::IsOpen("10", 5)) << "a slot past the end reads locked";
    EXPECT_FALSE(UnlockString::IsOpen("10", 1));
    EXPECT_TRUE(UnlockString::IsOpen("10", 0));
}

TEST_F(GameState, CompletingTheHighestOpenLevelOpensOneMore) {
    struct Case {
        int stored, completed, expected;
    };
    // Completing a level below the stored one changes nothing (7 stored, 3 completed, still 7).
    // Completing the stored level or a higher one adds just one, so 5 stored with 9 completed
    // gives 6, not 10. The count stops at 16.
    const Case cases[] = {{15, 15, 16}, {7, 3, 7}, {7, 7, 8}, {1, 1, 2}, {16, 16, 16}, {5, 9, 6}};
    for (const auto& c : cases) {
        GameEnumsManager::SetLevelsUnlocked(c.stored);
        RaiseOpenLevels(c.completed);
        EXPECT_EQ(GameEnumsManager::LevelsUnlocked(), c.expected)
            << "stored " << c.stored << ", completed level " << c.completed;
    }
}

TEST_F(GameState, CoinAdditionsSaturateInsteadOfWrapping) {
    // Only 10 coins fit below INT_MAX, so adding 500 would overflow a plain int sum; the total has
    // to stop at the maximum.
    GameEnumsManager::SetTotalCoins(INT_MAX - 10);
    GameEnumsManager::AddCoins(500);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), INT_MAX);
    GameEnumsManager::SetTotalCoins(100);
    GameEnumsManager::AddCoins(50);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 150);
}

TEST_F(GameState, SelectionsStartAtTheirInitialValuesInEveryRun) {
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "MenuScene");
    EXPECT_EQ(ModeSelectManager::modetype.get(), ModeSelectManager::ModeType::freeRoam);
    EXPECT_EQ(GameEnumsManager::currentLevelNumber.get(), 1);
    // This selection starts with all six characters open, unlike the stored string, which starts
    // as "100000".
    EXPECT_EQ(GameEnumsManager::CharacterUnlockedRef.get(), "111111");
    EXPECT_EQ(GameEnumsManager::totalLevelsRef.get(), 15);
    // The values are moved away from their starting state first; otherwise the checks after the
    // restart would pass even if nothing were reset.
    GameEnumsManager::_SceneToLoad = std::string("LevelSelection");
    ModeSelectManager::modetype = ModeSelectManager::ModeType::Levels;
    UpgradeManager::carIndex = 4;
    CharacterManager::characterIndex = 2;
    MakeEngine(); // a new run of the app
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "MenuScene");
    EXPECT_EQ(ModeSelectManager::modetype.get(), ModeSelectManager::ModeType::freeRoam);
    EXPECT_EQ(UpgradeManager::carIndex.get(), 0);
    EXPECT_EQ(CharacterManager::characterIndex.get(), 0);
}

// Other code passes the mode as a plain number, such as 1 for a career level, so reordering the
// enum would silently start the wrong mode.
TEST_F(GameState, ModeNumbersAreFixed) {
    using M = ModeSelectManager::ModeType;
    EXPECT_EQ(static_cast<int>(M::freeRoam), 0);
    EXPECT_EQ(static_cast<int>(M::Levels), 1);
    EXPECT_EQ(static_cast<int>(M::multiplayer), 2);
    EXPECT_EQ(static_cast<int>(M::specialEvent), 3);
}

} // namespace
