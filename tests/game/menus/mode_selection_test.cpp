// The mode page: each mode button sets the game mode and moves on through the loading page; the
// back button returns to the menu directly and keeps the mode chosen before.
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/menus/menus_fixture.h"

#include <chrono>
#include <thread>

using game::GameEnumsManager;
using Mode = game::ModeSelectManager::ModeType;

namespace {

class ModeSelection : public menus_testing::MenuPagesTest {};

TEST_F(ModeSelection, EachModeButtonSetsTheModeAndLeavesThroughTheLoadingPage) {
    const struct {
        const char* button;
        Mode mode;
        const char* next;
    } cases[] = {
        {"SinglePlayerSelectBtn", Mode::freeRoam, "CharacterSelection"},
        {"CareerModeBtn", Mode::Levels, "LevelSelection"},
        {"MultiplayerSelectBtn", Mode::multiplayer, "CharacterSelection"},
        {"SpecialEventBtn", Mode::specialEvent, "CharacterSelection"},
    };
    for (const auto& c : cases) {
        MakeEngine();
        // Start from a different mode so that every case shows a change.
        game::ModeSelectManager::modetype = c.mode == Mode::Levels ? Mode::freeRoam : Mode::Levels;
        GameEnumsManager::currentLevelNumber = 7; // the last career level chosen
        Open("ModeSelection");
        Seconds(1.5f);
        Tap(c.button);
        EXPECT_EQ(game::ModeSelectManager::modetype.get(), c.mode) << c.button;
        EXPECT_EQ(GameEnumsManager::currentLevelNumber.get(), 7) << c.button << " changed the chosen career level";
        EXPECT_EQ(Scene(), "Loading") << c.button;
        EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), c.next) << c.button;
        Seconds(2.5f); // the loading page's wait, then the background load
        for (int i = 0; i < 2000 && Scene() == "Loading"; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // the scene is prepared on a worker
            Frames(1);
        }
        EXPECT_EQ(Scene(), c.next) << c.button;
    }
}

TEST_F(ModeSelection, BackReturnsToTheMenuDirectlyAndKeepsTheModeChosenBefore) {
    game::ModeSelectManager::modetype = Mode::specialEvent;
    GameEnumsManager::_SceneToLoad = std::string("CarSelection");
    Open("ModeSelection");
    Seconds(1.5f);
    Tap("BackBtn");
    EXPECT_EQ(Scene(), "MenuScene");
    EXPECT_EQ(game::ModeSelectManager::modetype.get(), Mode::specialEvent);
    EXPECT_EQ(GameEnumsManager::_SceneToLoad.get(), "CarSelection") << "a direct change leaves the loading target";
}

TEST_F(ModeSelection, AFreshRunStartsInFreeRoam) { EXPECT_EQ(game::ModeSelectManager::modetype.get(), Mode::freeRoam); }

} // namespace
