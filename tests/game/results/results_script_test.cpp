// The result pages through the real binary (`herodrive --headless --script`), tapping only
// named buttons: a career level driven by the autopilot to the level-complete page, its payout
// paid on the way home through the loading page and the next level opened; a failed level
// leaves through the loading page without a payout. (Which scene the loading page then opens is
// the scene-flow tests' business.)
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

testing_support::CommandResult RunScript(const testing_support::TempDir& dir, const std::string& text) {
    const std::filesystem::path script = dir.path() / "script.txt";
    std::ofstream(script) << text;
    testing_support::MarkWelcomeBonusClaimed(dir.path()); // a first run stops at the welcome gift
    return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --data-dir \"" + dir.path().string() +
                                       "\" --script \"" + script.string() + "\"");
}

TEST(ResultPagesBinary, ACareerDriveToTheFinishPaysOnTheWayHomeAndOpensTheNextLevel) {
    testing_support::TempDir dir;
    const auto run = RunScript(dir, "wait 5\n"
                                    "expect-scene MenuScene\n"
                                    "play-level 1\n"
                                    "autopilot\n"
                                    "expect-scene LevelComplete\n"
                                    "wait 1\n"
                                    "expect-text levelScoreText 300\n"
                                    "expect-text fourTimesScoreText 600\n"
                                    "expect-text totalCoinsText 0\n"
                                    "expect-prefs levels 2\n"
                                    "tap HomeBtn\n"
                                    "expect-prefs coins 300\n"
                                    "expect-prefs levels 2\n"
                                    "frames 1\n"
                                    "expect-scene Loading\n");
    const std::string& out = run.output;
    ASSERT_NE(run.status, -1) << "expected " << HERODRIVE_APP_PATH << " to start and exit, output:\n" << out;
    EXPECT_EQ(run.status, 0) << "expected the script to pass, output:\n" << out;
    EXPECT_NE(out.find("autopilot: finish reached"), std::string::npos) << out;
    EXPECT_NE(out.find("scene: GamePlay -> LevelComplete"), std::string::npos) << out;
    EXPECT_NE(out.find("toast: 300 Coins Added Successfully"), std::string::npos) << out;
    EXPECT_NE(out.find("scene: LevelComplete -> Loading"), std::string::npos) << out;
}

TEST(ResultPagesBinary, AFailedCareerLevelPaysNothingAndLeavesThroughTheLoadingPage) {
    testing_support::TempDir dir;
    const auto run = RunScript(dir, "wait 5\n"
                                    "prefs-set-int coins 90\n"
                                    "prefs-set-int levels 1\n"
                                    "play-level 1\n"
                                    "teleport-to Water1\n"
                                    "wait 3\n"
                                    "expect-scene LevelFail\n"
                                    "wait 1\n"
                                    "expect-text totalCoinsText 90\n"
                                    "tap RetryBtn\n"
                                    "frames 1\n"
                                    "expect-scene Loading\n"
                                    "expect-prefs coins 90\n"
                                    "expect-prefs levels 1\n");
    const std::string& out = run.output;
    ASSERT_NE(run.status, -1) << out;
    EXPECT_EQ(run.status, 0) << "expected the script to pass, output:\n" << out;
    EXPECT_NE(out.find("scene: LevelFail -> Loading"), std::string::npos) << out;
    EXPECT_EQ(out.find("toast:"), std::string::npos) << "expected no payout, output:\n" << out;
}

} // namespace
