// The loop a player lives in, through the real binary from a fresh data folder of a returning
// player, tapping only named buttons: menu → Play → Career → the day's bonus → level 1 → rider →
// vehicle → a real drive to the finish → the payout → home, where the menu shows the new coins and
// level 2 is open (tests/app/scripts/loop/career_loop.script).
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CareerLoop, FromTheMenuThroughADriveToThePayoutAndBackToANewLevel) {
    testing_support::TempDir data;
    testing_support::MarkWelcomeBonusClaimed(data.path());
    const std::string script = HERODRIVE_SOURCE_DIR "/tests/app/scripts/loop/career_loop.script";
    const auto r = testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --script \"" + script +
                                               "\" --data-dir \"" + data.path().string() + "\" 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.output;
    std::size_t at = 0;
    for (const char* line :
         {"scene: Boot -> MenuScene", "scene: MenuScene -> ModeSelection", "scene: Loading -> LevelSelection",
          "prefs: coins = 100", "scene: Loading -> CharacterSelection", "scene: Loading -> CarSelection",
          "scene: CarSelection -> GamePlay", "scene: GamePlay -> LevelComplete", "prefs: levels = 2",
          "prefs: coins = 400", "toast: 300 Coins Added Successfully", "scene: Loading -> MenuScene",
          "scene: Loading -> LevelSelection", "passed:"}) {
        const std::size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "expected \"" << line << "\" after the lines before it in:\n"
                                            << r.output;
        at = found;
    }
}

} // namespace
