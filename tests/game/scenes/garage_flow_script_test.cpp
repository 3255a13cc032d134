// The garage pages through the real binary (`herodrive --headless --script`, taps on named
// buttons only): character page -> vehicle page -> drive, unlocking on the way, and the pages'
// back buttons by mode. The same script gives the same output on every run.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Every call gets its own folder, so coins and unlocks saved by one run cannot reach the next. The
// preference line goes ahead of the caller's script. The stream closes at the end of its
// statement, so the file is complete before the application starts, and the folder lives until the
// command has returned.
testing_support::CommandResult RunScript(const std::string& script) {
    testing_support::TempDir dir; // a fresh data folder, of a player who took the welcome gift
    const auto file = dir.path() / "garage.txt";
    std::ofstream(file) << "prefs-set-string welcomeBonus true\n" << script;
    return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --data-dir \"" + dir.path().string() +
                                       "\" --script \"" + file.string() + "\"");
}

// Other output may stand between the expected lines. Each search starts where the previous match
// began, so two equal neighbours in the list would be met by a single line; put a different line
// between them. A missing line ends this helper but not the test that called it.
void ExpectInOrder(const std::string& output, std::initializer_list<const char*> lines) {
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "expected \"" << line << "\" after position " << at << " in:\n"
                                            << output;
        at = found;
    }
}

// Taps act on the page that is open, so the waits give each page time to load before the next
// step. The price is tried from both sides: with 499 coins the buy button must leave the vehicle
// locked, with 500 it must unlock it and leave the balance at 500.
const char* const kRiderToDrive = R"(# from the menu to the rider page
wait 8
expect-scene MenuScene
open-scene CharacterSelection
expect-prefs character 111111
wait 1
expect-hidden prevBtn
expect-text characterNameText CAPTAINBOLT
tap nextBtn
tap nextBtn
expect-text characterNameText EMERALD
expect-hidden buyBtn
tap selectBtn
expect-scene Loading
wait 3
expect-scene CarSelection
wait 1
expect-text totalCoinsText 0
expect-visible selectBtn
expect-hidden buyBtn
expect-hidden watchVideoToUnlocKBtn
tap nextBtn
wait 1.1
expect-hidden selectBtn
expect-visible buyBtn
expect-visible watchVideoToUnlocKBtn
expect-text videosCountText 2
expect-text carCostText 500
expect-text unlockHintText Reach 500 coins to unlock: 500 to go, none spent
# 499 coins are not enough; 500 are, and all 500 stay
prefs-set-int coins 499
tap buyBtn
expect-hidden selectBtn
prefs-set-int coins 500
tap buyBtn
expect-visible selectBtn
expect-hidden watchVideoToUnlocKBtn
expect-prefs vehicle 11000000000000000000
expect-prefs coins 500
tap selectBtn
expect-scene GamePlay
)";

TEST(GarageFlow, TheRiderPageLeadsThroughLoadingToTheVehiclePageWhichUnlocksAndDrives) {
    const auto run = RunScript(kRiderToDrive);
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectInOrder(run.output,
                  {"scene: MenuScene -> CharacterSelection", "prefs: character = 111111",
                   "scene: CharacterSelection -> Loading", "scene: Loading -> CarSelection",
                   "prefs: watchVideoToUnlock = 02342343434343434343", "prefs: coins = 499", "prefs: coins = 500",
                   "prefs: vehicle = 11000000000000000000", "scene: CarSelection -> GamePlay"});
    // Searches from the unlock line to the end of the output, which takes in the change to
    // GamePlay, so coins taken later would be noticed too.
    const auto unlocked = run.output.find("prefs: vehicle = 11000000000000000000");
    EXPECT_EQ(run.output.find("prefs: coins", unlocked), std::string::npos) << "unlocking takes no coins:\n"
                                                                            << run.output;
}

TEST(GarageFlow, TheSameScriptGivesTheSameOutput) {
    const auto first = RunScript(kRiderToDrive);
    const auto second = RunScript(kRiderToDrive);
    // Two runs that broke in the same way would also compare equal, so the first has to pass.
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
}

// The vehicle page goes back to LevelSelection in both modes. The rider page depends on the mode:
// ModeSelection in free roam, LevelSelection once play-level has set the career mode. The free
// roam part must therefore come first.
TEST(GarageFlow, BackButtonsLeadWhereTheModeSays) {
    const auto run = RunScript(R"(wait 8
open-scene CarSelection
wait 1
tap BackBtnClicked
expect-scene LevelSelection
# free roam, the mode of a fresh start
open-scene CharacterSelection
wait 1
tap BackBtnClicked
expect-scene ModeSelection
# a career level sets the career mode
play-level 1
open-scene CharacterSelection
wait 1
tap BackBtnClicked
expect-scene LevelSelection
open-scene CarSelection
wait 1
tap BackBtnClicked
expect-scene LevelSelection
)");
    ASSERT_EQ(run.status, 0) << run.output;
    // The first and last entries are the same text; the two between them move the search on, so
    // the vehicle page must have gone back twice.
    ExpectInOrder(run.output, {"scene: CarSelection -> LevelSelection", "scene: CharacterSelection -> ModeSelection",
                               "scene: CharacterSelection -> LevelSelection", "scene: CarSelection -> LevelSelection"});
}

// Status 2 marks a mistake in the script itself, as opposed to 1 for a check that does not hold.
TEST(GarageFlow, OpenSceneNamesItsMistakes) {
    const auto run = RunScript("open-scene Garage\n");
    EXPECT_EQ(run.status, 2) << "a scene name that does not exist is a mistake in the script:\n" << run.output;
    EXPECT_NE(run.output.find("there is no scene named \"Garage\""), std::string::npos) << run.output;
}

} // namespace
