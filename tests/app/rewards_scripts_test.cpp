// The rewards end to end through the real binary: every script in tests/app/scripts/rewards runs
// from a fresh data folder, tapping named elements only, with the adverts answered as the script
// says (`ads complete|skip`) and the clock moved by `clock +24h`.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Result = testing_support::CommandResult;

const fs::path kScripts = fs::path(HERODRIVE_SOURCE_DIR) / "tests/app/scripts/rewards";

// Runs a script on a fresh data folder, keeping only the script's own lines (not the engine log).
Result RunScript(const fs::path& script) {
    // Each call gets its own folder, so nothing one script saves can reach the next run, even of
    // the same script.
    testing_support::TempDir data;
    return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --script \"" + script.string() +
                                       "\" --data-dir \"" + data.path().string() + "\" 2>/dev/null");
}

// The newline makes the match reach the end of a printed line: "toast: 500 Coins" would not match
// a line that goes on with " added Successfully.".
bool Printed(const Result& r, const std::string& line) { return r.output.find(line + "\n") != std::string::npos; }

TEST(RewardsScripts, EveryRewardsScriptPasses) {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(kScripts))
        if (entry.path().extension() == ".script") scripts.push_back(entry.path());
    // Directory iteration has no set order; sorting makes the scripts run, and their failures
    // appear, in the same order each time.
    std::sort(scripts.begin(), scripts.end());
    // Without a minimum, an emptied folder would pass, as the loop below would have nothing to
    // run.
    ASSERT_GE(scripts.size(), 5u) << "expected the rewards scripts in " << kScripts;
    for (const fs::path& script : scripts) {
        const Result r = RunScript(script);
        // EXPECT rather than ASSERT, so one failing script does not keep the later ones from
        // running.
        EXPECT_EQ(r.status, 0) << script.filename() << ":\n" << r.output;
    }
}

TEST(RewardsScripts, EachAdvertPrintsOneLineWithItsOutcome) {
    const Result r = RunScript(kScripts / "vehicle_videos.script");
    ASSERT_EQ(r.status, 0) << r.output;
    // The first and last watched adverts must stand on either side of a skipped one, as at offsets
    // 100, 200 and 300. With a single watched advert, find and rfind give the same offset and one
    // of the two comparisons fails; with none, `first` is npos, which is not below `skipped`.
    const auto first = r.output.find("ad: rewarded -> watched");
    const auto skipped = r.output.find("ad: rewarded -> skipped");
    const auto second = r.output.rfind("ad: rewarded -> watched");
    ASSERT_NE(skipped, std::string::npos) << r.output;
    EXPECT_LT(first, skipped);
    EXPECT_LT(skipped, second);
    EXPECT_TRUE(Printed(r, "prefs: vehicle = 11000000000000000000")) << r.output;
}

TEST(RewardsScripts, TheWelcomeGiftIsPaidOnceAndToastedOnAFirstStart) {
    const Result r = RunScript(kScripts / "welcome_bonus.script");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Printed(r, "toast: 500 Coins added Successfully.")) << r.output;
    // Compares offsets in the output, so the gift must be recorded before the menu scene opens. If
    // the gift's line is absent, find gives npos, the largest value, and the check fails.
    EXPECT_LT(r.output.find("prefs: welcomeBonus = true"), r.output.find("scene: Boot -> MenuScene")) << r.output;
}

TEST(RewardsScripts, AScriptWithTheClockGivesTheSameOutputOnEveryRun) {
    const Result first = RunScript(kScripts / "daily_bonus.script");
    // The second run starts from a new folder as well, so the bonus taken in the first run is
    // still there to take.
    const Result second = RunScript(kScripts / "daily_bonus.script");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(first.output, second.output);
}

TEST(RewardsScripts, BadAdvertAndClockCommandsFailWithTheirUsage) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"ads maybe", "ads: expected complete, skip or unavailable, found 'maybe'"},
        {"ads", "ads: usage: ads complete|skip|unavailable"},
        {"clock 24h", "clock: usage: clock +DURATION | clock set YYYY-MM-DDTHH:MM[:SS]"},
        {"clock +24y", "clock: expected a duration such as +24h, -1d or +1h30m, found '+24y'"},
        {"clock set tomorrow", "clock: expected a local time such as 2026-12-24T09:30:00, found 'tomorrow'"},
    };
    testing_support::TempDir dir;
    for (const Case& c : cases) {
        const fs::path script = dir.path() / "bad.script";
        {
            // Mode "w" empties the file left by the previous case, which has the same name, so
            // only the current command is in it.
            std::FILE* f = std::fopen(script.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fprintf(f, "%s\n", c.line);
            // Closing flushes the buffered line to disk; the game started below would otherwise
            // find an empty script.
            std::fclose(f);
        }
        const Result r = RunScript(script);
        // A script that fails ends with status 1, whereas the refused command lines in the listing
        // tests end with 2.
        EXPECT_EQ(r.status, 1) << c.line << ":\n" << r.output;
        EXPECT_NE(r.output.find(std::string("bad.script:1: FAILED ") + c.message), std::string::npos) << c.line << ":\n"
                                                                                                      << r.output;
    }
}

} // namespace
