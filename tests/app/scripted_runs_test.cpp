// Scripted headless runs are the QA harness: the same script gives the same output on every
// run, however loaded the machine, and every line is out the moment it is printed.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <string>
#include <vector>

namespace {

using Result = testing_support::CommandResult;

std::string Quote(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

// From the menu into a career level, then home through the loading page: two plain scene changes
// and one background load, whose scene must take over in the frame the load starts (2 s of game
// time after the loading page opens), on every run.
constexpr const char* kSceneChangingScript = R"(prefs-set-string welcomeBonus true
wait 8
expect-scene MenuScene
play-level 1
wait 1
tap PauseBtn
wait 1
tap Pause_HomeBtn
expect-scene Loading
frames 121
expect-scene MenuScene
wait 1
prefs-get coins
)";

TEST(ScriptedRuns, ASceneChangingScriptGivesTheSameOutputTwentyTimesUnderParallelLoad) {
    testing_support::TempDir dir;
    const auto script = dir.path() / "scenes.script";
    std::ofstream(script) << kSceneChangingScript;
    // All twenty at once: the machine is as busy as it gets, and the loads' workers are scheduled
    // late, early or not at all while the frames run.
    std::vector<std::future<Result>> runs;
    for (int i = 0; i < 20; ++i) {
        const auto data = dir.path() / ("data" + std::to_string(i));
        runs.push_back(std::async(std::launch::async, [=] {
            return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --script " + Quote(script) +
                                               " --data-dir " + Quote(data) + " 2>/dev/null");
        }));
    }
    std::vector<Result> results;
    for (auto& run : runs)
        results.push_back(run.get());
    ASSERT_EQ(results[0].status, 0) << results[0].output;
    EXPECT_NE(results[0].output.find("scene: Loading -> MenuScene"), std::string::npos) << results[0].output;
    for (std::size_t i = 1; i < results.size(); ++i) {
        EXPECT_EQ(results[i].status, 0) << "run " << i << ":\n" << results[i].output;
        EXPECT_EQ(results[i].output, results[0].output) << "run " << i << " differs from the first";
    }
}

// Starts the game on a script with its standard output on a pipe; the caller reads and kills it.
struct ScriptedChild {
    pid_t pid = -1;
    int out = -1;
};

ScriptedChild StartScripted(const std::filesystem::path& script, const std::filesystem::path& data) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        execl(HERODRIVE_APP_PATH, "herodrive", "--headless", "--script", script.c_str(), "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

// Reads from `fd` until `wanted` shows or `seconds` pass; returns what was read.
std::string ReadUntil(int fd, const std::string& wanted, double seconds) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (got.find(wanted) == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

TEST(ScriptedRuns, EveryPrintedLineReachesAPipeBeforeTheRunIsKilled) {
    testing_support::TempDir dir;
    const auto script = dir.path() / "long.script";
    // A few event lines, far fewer than a pipe's block buffer, then a long drive of game time.
    std::ofstream(script) << "print started\nprefs-set-int coins 77\nprint written\nwait 10000000\n";
    const ScriptedChild child = StartScripted(script, dir.path() / "data");
    ASSERT_GT(child.pid, 0);
    const std::string seen = ReadUntil(child.out, "written\n", 30.0);
    kill(child.pid, SIGKILL);
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.out);
    EXPECT_EQ(seen, "started\nprefs: coins = 77\nwritten\n") << "the lines printed before the kill";
}

// The fault first seen on the test drive: a traffic vehicle entry with values of the wrong type
// (the template is drawn at random) and a loop far larger than the ground.
TEST(ScriptedRuns, TheTestDriveOpensWithADamagedTrafficFile) {
    testing_support::TempDir dir;
    const auto assets = dir.path() / "assets";
    std::filesystem::copy(HERODRIVE_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
    nlohmann::json traffic = nlohmann::json::parse(std::ifstream(assets / "traffic.json"));
    for (auto& vehicle : traffic["vehicles"]) {
        vehicle["mass"] = nullptr;
        vehicle["siren"] = 0;
    }
    traffic["testMap"]["halfWidth"] = 3e6;
    std::ofstream(assets / "traffic.json") << traffic.dump(1);
    const auto script = dir.path() / "drive.script";
    std::ofstream(script)
        << "prefs-set-string welcomeBonus true\nwait 8\ntap TestDriveBtn\nwait 5\nexpect-scene TrafficTest\n";
    const Result r = testing_support::RunCommand("HERODRIVE_ASSETS=" + Quote(assets) +
                                                 " timeout 120 \"" HERODRIVE_APP_PATH "\" --headless --script " +
                                                 Quote(script) + " --data-dir " + Quote(dir.path() / "data"));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("[data] traffic.json: vehicles/"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("/mass: expected a number in 50 … 50000, found null; using "), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("[data] traffic.json: testMap/halfWidth: 3e+06 is outside 60 … 480; using 480"),
              std::string::npos)
        << r.output;
}

} // namespace
