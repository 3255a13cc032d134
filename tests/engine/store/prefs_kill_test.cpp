// Durability under SIGKILL: a child process writes a rising coin total and acknowledges each Set
// that returned; after killing it at a random moment, the file must hold at least that total.
#include "engine/store/prefs.h"
#include "tests/engine/store/store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

namespace engine {
namespace {

using storetest::FilesStartingWith;
using storetest::RawDb;
using storetest::StoreLogCapture;
using storetest::TempDir;

// Runs in the forked child: only store work, then _exit (no gtest, no static destructors).
[[noreturn]] void WriteCoinsUntilKilled(const std::filesystem::path& dir, int ackFd) {
    auto store = PrefsStore::Open(dir);
    int coins = store->GetInt("coins", 0);
    for (int i = 0; i < 1'000'000; ++i) {
        store->SetInt("coins", ++coins);
        if (write(ackFd, &coins, sizeof coins) != static_cast<ssize_t>(sizeof coins)) _exit(3);
    }
    _exit(0);
}

TEST(PrefsKillTest, AcknowledgedWritesSurviveSigkill) {
    TempDir dir;
    StoreLogCapture logs;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(1000, 15000);

    int onDisk = 0; // what the file held after the previous round
    int totalAcks = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            WriteCoinsUntilKilled(dir.path(), fds[1]);
        }
        close(fds[1]);
        // Most rounds kill while writes are under way (timed from the first acknowledgement, so a
        // slow start on a busy machine does not make every kill come before any write); every
        // fifth is timed from the start and may hit the open itself.
        int acks = 0;
        int lastAck = 0;
        if (round % 5 != 0 && read(fds[0], &lastAck, sizeof lastAck) == static_cast<ssize_t>(sizeof lastAck)) ++acks;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended by itself: " << status;

        for (int n = 0; read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n); ++acks)
            lastAck = n;
        close(fds[0]);
        totalAcks += acks;

        // At most one write can have been committed without its acknowledgement reaching us.
        const int floor = acks > 0 ? lastAck : onDisk;
        {
            auto store = PrefsStore::Open(dir.path());
            onDisk = store->GetInt("coins", 0);
            EXPECT_GE(onDisk, floor);
            EXPECT_LE(onDisk, floor + 1);
            EXPECT_EQ(RawDb(dir.file()).QueryText("PRAGMA integrity_check"), "ok");
        }
        if (HasFailure()) break;
    }
    EXPECT_GT(totalAcks, 0) << "no write was ever acknowledged: the kills came too early to test anything";
    EXPECT_TRUE(logs.lines().empty());
    EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.broken-").empty());
}

} // namespace
} // namespace engine
