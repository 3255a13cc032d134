// The real game killed at random moments while a script writes values: every write the game
// acknowledged (its "prefs: KEY = VALUE" line, printed only once the write is on disk) must be
// there when the game starts again, and the file must stay sound. HERODRIVE_KILLS sets how many
// kills (scripts/soak runs many more than the regular run).
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSlots = 40;           // keys the writer cycles through
constexpr int kWritesPerRun = 5000;  // more than a run lives to write
constexpr int kRoundStride = 100000; // values of round r start at r * stride (a multiple of kSlots)
constexpr int kLanes = 4;            // data folders killed side by side

int KillsWanted() {
    const char* text = std::getenv("HERODRIVE_KILLS");
    const int wanted = text ? std::atoi(text) : 0;
    return wanted > 0 ? wanted : 120;
}

// The writer of round r: slot(i % kSlots) = r * stride + i, so every key's values rise for ever.
std::string WriterScript(int round) {
    std::string script;
    for (int i = 1; i <= kWritesPerRun; ++i) {
        const int value = round * kRoundStride + i;
        script += "prefs-set-int slot" + std::to_string(value % kSlots) + " " + std::to_string(value) + "\n";
    }
    return script;
}

struct Child {
    pid_t pid = -1;
    int out = -1; // the child's stdout
};

Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Child child;
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    child.out = fds[0];
    return child;
}

// Reads whole lines from fd until it closes or the deadline passes; hands each to onLine.
template <class OnLine> bool ReadLines(int fd, std::string& pending, Clock::time_point deadline, OnLine&& onLine) {
    std::array<char, 4096> buffer;
    while (Clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (poll(&p, 1, static_cast<int>(std::max<long long>(left, 0))) <= 0) continue;
        const ssize_t n = read(fd, buffer.data(), buffer.size());
        if (n <= 0) return true; // closed
        pending.append(buffer.data(), static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
            if (onLine(pending.substr(0, end))) return false;
    }
    return false;
}

struct LaneResult {
    int kills = 0;
    int acks = 0;
    int restarts = 0;
    std::vector<std::string> problems;
};

const std::regex kAck(R"(^prefs: slot(\d+) = (\d+)$)");
const std::regex kRead(R"(^prefs-get slot(\d+) = (.*)$)");

// One data folder: write, kill, restart and check, round after round.
LaneResult RunLane(const fs::path& dir, int kills, unsigned seed) {
    LaneResult result;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayMs(0, 120);
    std::array<long, kSlots> acked{}; // the last acknowledged value of each slot (0: none yet)
    const std::string app = HERODRIVE_APP_PATH;
    const fs::path writer = dir / "writer.script";
    const fs::path reader = dir / "reader.script";
    {
        std::ofstream read(reader);
        for (int k = 0; k < kSlots; ++k)
            read << "prefs-get slot" << k << "\n";
    }
    const fs::path data = dir / "data";
    for (int round = 1; result.kills < kills && result.problems.empty(); ++round) {
        std::ofstream(writer, std::ios::trunc) << WriterScript(round);
        Child child = Spawn({app, "--headless", "--script", writer.string(), "--data-dir", data.string()});
        if (child.pid < 0) {
            result.problems.push_back("cannot start " + app);
            break;
        }
        std::string pending;
        const auto onAck = [&](const std::string& line) {
            std::smatch m;
            if (!std::regex_match(line, m, kAck)) return false;
            acked[std::stoi(m[1])] = std::stol(m[2]);
            ++result.acks;
            return true; // stop reading at the first acknowledgement
        };
        // Every eighth round dies at a random moment from the start (the open itself may be hit);
        // the others while writes are under way.
        const bool early = round % 8 == 0;
        if (!early) ReadLines(child.out, pending, Clock::now() + std::chrono::seconds(20), onAck);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child.pid, SIGKILL);
        int status = 0;
        waitpid(child.pid, &status, 0);
        // Lines already in the pipe were printed before the kill: they count too.
        ReadLines(child.out, pending, Clock::now() + std::chrono::seconds(5), [&](const std::string& line) {
            onAck(line);
            return false;
        });
        close(child.out);
        if (WIFSIGNALED(status)) ++result.kills;

        // Restart the game and read every slot back.
        Child check = Spawn({app, "--headless", "--script", reader.string(), "--data-dir", data.string()});
        std::string out;
        ReadLines(check.out, out, Clock::now() + std::chrono::seconds(30), [&](const std::string& line) {
            std::smatch m;
            if (!std::regex_match(line, m, kRead)) return false;
            const int slot = std::stoi(m[1]);
            const std::string text = m[2];
            const long stored = text == "(missing)" ? 0 : std::atol(text.c_str());
            const bool wellFormed = text == "(missing)" || text.ends_with(" (int)");
            if (!wellFormed || stored < acked[slot] || (stored != 0 && stored % kSlots != slot) ||
                stored > round * kRoundStride + kWritesPerRun)
                result.problems.push_back("round " + std::to_string(round) + ": slot" + std::to_string(slot) +
                                          " reads " + text + " after acknowledging " + std::to_string(acked[slot]));
            return false;
        });
        close(check.out);
        int checkStatus = 0;
        waitpid(check.pid, &checkStatus, 0);
        ++result.restarts;
        if (!WIFEXITED(checkStatus) || WEXITSTATUS(checkStatus) != 0)
            result.problems.push_back("round " + std::to_string(round) +
                                      ": the restarted game failed: " + std::to_string(checkStatus));
    }
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().starts_with("prefs.sqlite3.broken-"))
            result.problems.push_back("a kill left a damaged file: " + entry.path().string());
    return result;
}

TEST(AppKill, EveryAcknowledgedWriteSurvivesKillsAtRandomMoments) {
    testing_support::TempDir dir;
    const int kills = KillsWanted();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::vector<LaneResult> results(kLanes);
    std::vector<std::thread> lanes;
    for (int lane = 0; lane < kLanes; ++lane) {
        const fs::path laneDir = dir.path() / ("lane" + std::to_string(lane));
        fs::create_directories(laneDir);
        const int share = kills / kLanes + (lane < kills % kLanes ? 1 : 0);
        lanes.emplace_back([&, lane, laneDir, share] { results[lane] = RunLane(laneDir, share, seed + lane); });
    }
    for (auto& lane : lanes)
        lane.join();
    LaneResult total;
    for (const auto& r : results) {
        total.kills += r.kills;
        total.acks += r.acks;
        total.restarts += r.restarts;
        for (const auto& p : r.problems)
            ADD_FAILURE() << p;
    }
    std::printf("kill test: %d kills, %d writes acknowledged, %d restarts checked\n", total.kills, total.acks,
                total.restarts);
    EXPECT_GE(total.kills, kills);
    // Most rounds see at least their first acknowledgement (the early-killed ones may see none).
    EXPECT_GT(total.acks, total.kills / 2) << "too few writes were acknowledged to test anything";
}

} // namespace
