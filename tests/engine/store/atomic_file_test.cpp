// Whole-file replacement: the stored document is always one complete version, also when the
// writer is killed mid-write, and a folder that cannot be written leaves the old file alone.
#include "engine/store/atomic_file.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

namespace engine {
namespace {

// Exercises whole-file writes by reading the target back in full and comparing it with the
// versions that were written. The plain cases cover replacement, an unwritable folder and a
// missing folder. The last test forks a writer that swaps two large documents and kills it after a
// random delay, round after round on the same path. A file that cannot be opened reads as an empty
// string here, so an empty result alone does not prove that the file exists.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two documents of different lengths, so a torn write shows as neither.
std::string Version(char fill, std::size_t size) { return "<Tallowin>" + std::string(size, fill) + "</Tallowin>"; }

TEST(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "Haldrun.xml";
    std::string why;
    ASSERT_TRUE(WriteFileAtomically(path, Version('a', 5000), &why)) << why;
    // Going from 5021 bytes to 5 shows that nothing of the longer document remains after the new
    // end.
    ASSERT_TRUE(WriteFileAtomically(path, "short", &why)) << why;
    EXPECT_EQ(Read(path), "short");
    ASSERT_TRUE(WriteFileAtomically(path, "", &why)) << why;
    EXPECT_EQ(Read(path), "");
    // Counting the entries catches a leftover temporary, and also proves that the empty file just
    // written really exists.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "Haldrun.xml");
    }
    EXPECT_EQ(files, 1);
}

TEST(AtomicFileTest, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    testing_support::TempDir dir;
    const auto path = dir.path() / "Haldrun.xml";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    ::chmod(dir.path().c_str(), 0500);
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(path, "new", &why));
    EXPECT_FALSE(why.empty());
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(Read(path), "old");
}

TEST(AtomicFileTest, AMissingFolderIsReportedNotCreated) {
    testing_support::TempDir dir;
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(dir.path() / "absent" / "Haldrun.xml", "x", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "absent"));
}

// Runs in the forked child: writes the two versions in turn until killed, then _exit.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& path, const std::string& a, const std::string& b) {
    // Version a goes first, then b, in turn. A failed write or a finished loop ends the child
    // normally, which the parent tells apart from a kill by its wait status.
    for (int i = 0; i < 1'000'000; ++i)
        if (!WriteFileAtomically(path, i % 2 ? b : a)) _exit(3);
    // _exit skips the exit handlers and stream flushing inherited from the parent, so the child
    // cannot run test framework code a second time.
    _exit(0);
}

TEST(AtomicFileTest, AWriterKilledAtAnyMomentLeavesOneWholeVersion) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "Haldrun.xml";
    const std::string a = Version('a', 200'000);
    const std::string b = Version('b', 150'000);
    // A whole version must be in place before the first fork, because a child killed before
    // finishing any write leaves just this one.
    ASSERT_TRUE(WriteFileAtomically(path, a));
    const unsigned seed = std::random_device{}();
    // The trace prints the seed on failure, so the same sequence of delays can be used again,
    // though process timing will still vary.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(500, 20000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        // The child never returns from this call, so everything below runs in the parent alone.
        if (pid == 0) WriteUntilKilled(path, a, b);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        // Waiting until the child is gone guarantees that no write is in progress when the file is
        // read, and leaves no zombie behind.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << status;
        const std::string stored = Read(path);
        EXPECT_TRUE(stored == a || stored == b) << "a torn document of " << stored.size() << " bytes";
        // The EXPECT checks do not end the test, so stop here to keep the failing round from being
        // followed by more writers.
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace engine
