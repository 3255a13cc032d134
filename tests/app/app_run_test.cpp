// The herodrive binary itself: a headless run, its log and data folder, and the no-display exit.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Result = testing_support::CommandResult;

// Runs the binary as a shell command and reads its exit status as a verdict: 0 for a good run, 1
// for a script expectation that failed, 2 for a run that could not start or a script command that
// was misused. The text in `env` goes in front of the program, so it can be an `env -u` call that
// changes the environment of that one run. Output is checked beside the status, because the same
// status covers several causes.
Result RunApp(const std::string& args, const std::string& env = "") {
    return testing_support::RunCommand(env + " \"" HERODRIVE_APP_PATH "\" " + args);
}

TEST(App, HeadlessRunGoesFromSplashThroughTheHubToTheMenu) {
    testing_support::TempDir data;
    testing_support::MarkWelcomeBonusClaimed(data.path()); // a first run stops at the welcome gift
    const Result r = RunApp("--headless --seconds 10 --data-dir \"" + data.path().string() + "\"");
    EXPECT_EQ(r.status, 0) << r.output;
    const auto splash = r.output.find("[scene] (start) -> Splash");
    const auto boot = r.output.find("[scene] Splash -> Boot");
    const auto menu = r.output.find("[scene] Boot -> MenuScene");
    // All three must be found before they are compared: npos is the largest size_t, so a missing
    // menu line would still pass as later than the boot line.
    ASSERT_NE(splash, std::string::npos) << r.output;
    ASSERT_NE(boot, std::string::npos) << r.output;
    ASSERT_NE(menu, std::string::npos) << r.output;
    EXPECT_LT(splash, boot);
    EXPECT_LT(boot, menu);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "prefs.sqlite3"));
}

TEST(App, CommandLineMistakesAreNamed) {
    // Each message has to repeat the option or the value at fault. In the second case --seconds is
    // the last argument, so there is no value to read at all.
    const struct {
        const char* args;
        const char* mentions;
    } cases[] = {{"--bogus", "unknown option '--bogus'"},
                 {"--headless --seconds", "--seconds needs a number"},
                 {"--headless --frames ten", "--frames needs a non-negative number, not 'ten'"}};
    for (const auto& c : cases) {
        const Result r = RunApp(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.mentions), std::string::npos) << "for " << c.args << " found: " << r.output;
    }
    const Result help = RunApp("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("scenes: "), std::string::npos) << help.output;
    // The leading space makes the match start at the beginning of a scene name, not inside a
    // longer one.
    EXPECT_NE(help.output.find(" MenuScene"), std::string::npos) << help.output;
    const Result scene = RunApp("--headless --frames 1 --scene Moon");
    EXPECT_EQ(scene.status, 2);
    EXPECT_NE(scene.output.find("no scene named 'Moon'; scenes: "), std::string::npos) << scene.output;
    EXPECT_NE(scene.output.find(" GamePlay"), std::string::npos) << scene.output;
}

TEST(App, ScriptsThatCannotRunOrAreStoppedDoNotPass) {
    testing_support::TempDir data;
    const std::string dir = " --data-dir \"" + data.path().string() + "\"";
    // The script path is the data folder itself, which exists but cannot be read as a script.
    const Result folder = RunApp("--headless --script \"" + data.path().string() + "\"" + dir);
    EXPECT_EQ(folder.status, 2) << folder.output;
    EXPECT_EQ(folder.output.find("passed"), std::string::npos) << folder.output;

    const auto badDrive = data.path() / "drive.script";
    std::ofstream(badDrive) << "wait 1\ndrive full 0 2\n";
    const Result drive = RunApp("--headless --script \"" + badDrive.string() + "\"" + dir);
    EXPECT_EQ(drive.status, 2) << drive.output;
    EXPECT_NE(drive.output.find(badDrive.string() + ":2: ERROR drive: usage"), std::string::npos) << drive.output;

    // A run that would take hours, stopped from outside once its script has begun (however long
    // a loaded machine takes to get there).
    const auto endless = data.path() / "endless.script";
    std::ofstream(endless) << "print started\nwait 100000000\n";
    const auto out = data.path() / "endless.out";
    // The run goes to the background with its output in a file, so the loop can search it while
    // the run continues. It looks up to 1200 times, 0.05 s apart, about 60 s in all, then sends
    // SIGTERM. The status from `wait` is saved in `s` before `cat` replaces it, and `exit $s`
    // hands it back as the status of the whole command.
    const Result stopped = testing_support::RunCommand(
        "\"" HERODRIVE_APP_PATH "\" --headless --script \"" + endless.string() + "\"" + dir + " > \"" + out.string() +
        "\" 2>&1 & p=$!; for i in $(seq 1200); do grep -q started \"" + out.string() +
        "\" && break; sleep 0.05; done; kill -TERM $p; wait $p; s=$?; cat \"" + out.string() + "\"; exit $s");
    // 143 is how a shell reports a process ended by SIGTERM. The message checked next shows that
    // the run still reported where it was.
    EXPECT_EQ(stopped.status, 128 + 15) << stopped.output;
    EXPECT_NE(stopped.output.find("stopped: signal 15 at line 2"), std::string::npos) << stopped.output;
    EXPECT_EQ(stopped.output.find("passed"), std::string::npos) << stopped.output;
}

TEST(App, WithoutADisplayTheWindowedGameSaysSoAndExitsWithTwo) {
    // SDL_VIDEODRIVER is removed as well, since a value such as offscreen would let the window
    // open without a display.
    const Result r = RunApp("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(App, AStoredValueOutlivesTheProcessThatWroteIt) {
    testing_support::TempDir data;
    const auto write = data.path() / "write.script";
    const auto read = data.path() / "read.script";
    std::ofstream(write) << "prefs-set-int Coins 1234\n";
    std::ofstream(read) << "prefs-get Coins\nexpect-prefs Coins 1234\n";
    // Both runs share this folder and nothing else, so the value can reach the second process only
    // through what the first one saved.
    const std::string dir = " --data-dir \"" + data.path().string() + "\"";

    const Result first = RunApp("--headless --script \"" + write.string() + "\"" + dir);
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("prefs: Coins = 1234"), std::string::npos) << first.output;

    const Result second = RunApp("--headless --script \"" + read.string() + "\"" + dir);
    EXPECT_EQ(second.status, 0) << second.output;
    // The type is checked along with the number: the value must come back as an int.
    EXPECT_NE(second.output.find("prefs-get Coins = 1234 (int)"), std::string::npos) << second.output;
}

TEST(App, AFailedExpectationInAScriptExitsWithOne) {
    testing_support::TempDir data;
    const auto script = data.path() / "fail.script";
    std::ofstream(script) << "# the first page is the splash, not the garage\nexpect-scene CarSelection\n";
    const Result r =
        RunApp("--headless --script \"" + script.string() + "\" --data-dir \"" + data.path().string() + "\"");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(":2: FAILED"), std::string::npos) << r.output;
}

} // namespace
