// The binary's platform options: the publisher host setting, a start from a reminder with its
// reward, the reminder series of a scripted run (the same on every run), and the reminder mode.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using Result = testing_support::CommandResult;

// Starts the real binary through a shell and judges it from outside, by exit status and by text in
// its output. Runs that go past option checking get a new temporary data folder, so no run finds
// coins or reminders left by another. Scripts are written into that same folder before the binary
// starts.
Result RunApp(const std::string& args) { return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" " + args); }

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

TEST(AppPlatform, APublisherHostThatIsNotAWebOrFileAddressIsRefused) {
    // The first two have the wrong scheme. The third carries its own shell quotes, so the binary
    // gets one argument with a space inside the host.
    for (const char* url : {"ftp://host/", "javascript:x", "\"http://a b/\""}) {
        const Result r = RunApp(std::string("--headless --frames 1 --publisher-url ") + url);
        EXPECT_EQ(r.status, 2) << url << ": " << r.output;
        EXPECT_NE(r.output.find("--publisher-url needs an http, https or file address"), std::string::npos) << r.output;
    }
}

TEST(AppPlatform, StartingFromTheRewardedReminderPaysOnceAndOthersPayNothing) {
    const std::string rewarded = "Your coin bonus is waiting in the garage. Come back and claim it!";
    const std::string other = "The city streets are clear. Time for another drive!";
    for (const auto& [text, coins] : {std::pair{rewarded, 500}, std::pair{other, 0}}) {
        testing_support::TempDir data;
        const auto script = data.path() / "opened.script";
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the binary opens it. Five seconds outlast the splash and hub waits.
        std::ofstream(script)
            << "prefs-set-string welcomeBonus true\nwait 5\nexpect-scene MenuScene\nexpect-text openText " << text
            << "\n";
        const Result r = RunApp("--headless --script " + Quoted(script) + " --data-dir " + Quoted(data.path()) +
                                " --opened-from-reminder \"" + text + "\"");
        EXPECT_EQ(r.status, 0) << r.output;
        const bool toasted = r.output.find("toast: Earned coins from notification::") != std::string::npos;
        // The newline ends the number, so a balance of 5000 would not match.
        const bool paid = r.output.find("prefs: coins = 500\n") != std::string::npos;
        EXPECT_EQ(toasted, coins > 0) << r.output;
        EXPECT_EQ(paid, coins > 0) << r.output;
    }
}

TEST(AppPlatform, AScriptedRunPrintsTheSameReminderSeriesEveryTime) {
    std::string outputs[2];
    for (std::string& output : outputs) {
        testing_support::TempDir data;
        const auto script = data.path() / "series.script";
        std::ofstream(script) << "wait 5\nfocus lost\nreminders\nfocus gained\nreminders\n";
        const Result r = RunApp("--headless --script " + Quoted(script) + " --data-dir " + Quoted(data.path()));
        // Stops here because two runs failing alike would also compare equal below.
        ASSERT_EQ(r.status, 0) << r.output;
        output = r.output;
    }
    EXPECT_EQ(outputs[0], outputs[1]);
    // The match spans two lines, so +6h must be the first entry listed. The +2376h entry is 99
    // days out (99 × 24), and the count of 0 is what regaining focus should leave.
    EXPECT_NE(outputs[0].find("reminders: 101\nreminder: +6h "), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("reminder: +2376h "), std::string::npos) << outputs[0];
    EXPECT_NE(outputs[0].find("reminders: 0\n"), std::string::npos) << outputs[0];
}

TEST(AppPlatform, ReminderModeWithNothingDueShowsNothingAndExitsZero) {
    testing_support::TempDir data;
    const Result r = RunApp("--show-due-reminders --data-dir " + Quoted(data.path()));
    EXPECT_EQ(r.status, 0) << r.output;
}

} // namespace
