// The menu pages end to end through the real binary: every script in tests/app/scripts/menus walks one
// edge of the scene graph from the menu, mode or level page by tapping named elements only.
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Result = testing_support::CommandResult;

const fs::path kScripts = fs::path(HERODRIVE_SOURCE_DIR) / "tests/app/scripts/menus";

// Runs a script on a fresh data folder of a returning player (the first-run welcome gift and
// today's daily bonus taken, so neither covers the pages), keeping only the script's own lines.
Result RunScript(const fs::path& script) {
    testing_support::TempDir data;
    testing_support::MarkTodaysGiftsTaken(data.path());
    return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --script \"" + script.string() +
                                       "\" --data-dir \"" + data.path().string() + "\" 2>/dev/null");
}

std::vector<fs::path> Scripts() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(kScripts))
        if (entry.path().extension() == ".script") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(MenuScripts, EveryMenuPageScriptPasses) {
    const auto scripts = Scripts();
    ASSERT_GE(scripts.size(), 9u) << "expected the menu page scripts in " << kScripts;
    for (const fs::path& script : scripts) {
        const Result r = RunScript(script);
        EXPECT_EQ(r.status, 0) << script.filename() << ":\n" << r.output;
        EXPECT_NE(r.output.find("passed: "), std::string::npos) << script.filename() << ":\n" << r.output;
    }
}

TEST(MenuScripts, TheCareerPathShowsEachSceneChangeAndTheLockThatTookThePress) {
    const Result r = RunScript(kScripts / "career_level_pick.script");
    ASSERT_EQ(r.status, 0) << r.output;
    const char* lines[] = {"scene: MenuScene -> ModeSelection", "scene: ModeSelection -> Loading",
                           "scene: Loading -> LevelSelection",  "tap Level4: the press went to \"Lock4\"",
                           "scene: LevelSelection -> Loading",  "scene: Loading -> CharacterSelection"};
    std::size_t at = 0;
    for (const char* line : lines) {
        const std::size_t found = r.output.find(std::string(line) + "\n", at);
        ASSERT_NE(found, std::string::npos) << "expected, in order: " << line << "\nfound:\n" << r.output;
        at = found;
    }
}

TEST(MenuScripts, AScriptGivesTheSameOutputOnEveryRun) {
    const Result first = RunScript(kScripts / "menu_settings_and_sound.script");
    const Result second = RunScript(kScripts / "menu_settings_and_sound.script");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
}

} // namespace
