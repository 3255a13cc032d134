// The saved-progress store as the player and a tester meet it through the real binary: a toast when
// progress is not being saved or a damaged file was set aside, a refused write failing the script
// command that made it, and a row the game cannot read reported as such.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Result = testing_support::CommandResult;

// Runs one script against a store kept in the `data` subfolder, apart from the script file, which
// each call overwrites. Calls given the same folder share one store, and the tests build on that:
// a first run creates the database, then Sql, LockHolder or a plain file write disturbs it from
// outside, and a later run shows how the game copes.
Result RunScript(const fs::path& data, const std::string& script) {
    const fs::path file = data / "run.script";
    std::ofstream(file) << script;
    return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --script \"" + file.string() +
                                       "\" --data-dir \"" + (data / "data").string() + "\"");
}

void Sql(const fs::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    // A failed statement is recorded without leaving the function, so the handle is still closed.
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
}

// Another process holding the progress file with the lock sql takes, until destroyed.
class LockHolder {
public:
    // Forks a child that takes the lock and uses two pipes to keep in step: `ready` tells the
    // parent that the lock is held, `release` tells the child to end. The parent returns only once
    // the outcome is known.
    LockHolder(const fs::path& db, const std::string& sql) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            // The child must drop its own copy of this write end, or its read on `release` would
            // never see end of file and it would wait for ever.
            close(release[1]);
            sqlite3* handle = nullptr;
            char byte = 1;
            if (sqlite3_open(db.c_str(), &handle) != SQLITE_OK ||
                sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
                _exit(2);
            // Sent only after the SQL has succeeded, so the byte means the lock is already held.
            if (write(ready[1], &byte, 1) != 1) _exit(3);
            (void)!read(release[0], &byte, 1);
            // Skips the exit handlers and stdio buffers inherited from the test process. The
            // transaction was never committed, so its UPDATE is not kept.
            _exit(0);
        }
        // With this copy closed, a child that exits early leaves `ready` without a writer. The
        // read below then returns 0 instead of blocking, and locked_ stays false.
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char byte = 0;
        locked_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~LockHolder() {
        // Closing comes before waiting, because end of file is what lets the child exit. Once
        // waitpid returns, the process and its lock are gone.
        close(release_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    bool locked() const { return locked_; }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

bool Has(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

TEST(AppStore, ARefusedWriteFailsTheScriptCommandWithTheStoresReason) {
    testing_support::TempDir dir;
    ASSERT_EQ(RunScript(dir.path(), "prefs-set-int coins 5\n").status, 0);
    // BEGIN IMMEDIATE blocks other writers but still lets them read, so the game can open the
    // store and is refused only when it writes.
    LockHolder holder(dir.path() / "data" / "prefs.sqlite3",
                      "BEGIN IMMEDIATE; UPDATE prefs SET value = 1 WHERE key = 'coins';");
    ASSERT_TRUE(holder.locked());
    for (const char* command : {"prefs-set-int coins 6", "prefs-set-float volume 0.5", "prefs-set-string name Ann"}) {
        SCOPED_TRACE(command);
        const Result r = RunScript(dir.path(), std::string(command) + "\nprint not reached\n");
        EXPECT_EQ(r.status, 1) << r.output;
        // Cutting at the last space drops the value: "prefs-set-int coins 6" is reported as
        // "prefs-set-int coins".
        EXPECT_TRUE(Has(r, "run.script:1: FAILED " + std::string(command).substr(0, std::string(command).rfind(' ')) +
                               ": not saved: database is locked"))
            << r.output;
        EXPECT_FALSE(Has(r, "passed:")) << r.output;
    }
}

TEST(AppStore, ARowTheGameCannotReadIsReportedUnreadable) {
    testing_support::TempDir dir;
    ASSERT_EQ(RunScript(dir.path(), "prefs-set-int coins 5\n").status, 0);
    Sql(dir.path() / "data" / "prefs.sqlite3", "INSERT INTO prefs VALUES ('odd', 9, 5)");
    // Reading coins as well shows that the odd row does not spoil its neighbours.
    const Result read = RunScript(dir.path(), "prefs-get odd\nprefs-get coins\n");
    EXPECT_EQ(read.status, 0) << read.output;
    EXPECT_TRUE(Has(read, "prefs-get odd = (unreadable)\n")) << read.output;
    EXPECT_TRUE(Has(read, "prefs-get coins = 5 (int)\n")) << read.output;
    // This is the smallest 32-bit int. An unreadable value must not pass as equal to it, or to any
    // other number.
    const Result expect = RunScript(dir.path(), "expect-prefs odd -2147483648\n");
    EXPECT_EQ(expect.status, 1) << expect.output;
    EXPECT_TRUE(Has(expect, "FAILED expect-prefs odd: expected \"-2147483648\", found an unreadable value"))
        << expect.output;
}

TEST(AppStore, ThePlayerIsToldOnceWhenProgressIsNotSavedOrWasSetAside) {
    testing_support::TempDir dir;
    ASSERT_EQ(RunScript(dir.path(), "prefs-set-int coins 5\n").status, 0);
    const fs::path db = dir.path() / "data" / "prefs.sqlite3";
    {
        // An exclusive lock keeps readers out too, so the game cannot use the file at all. Here
        // the set command still passes, unlike under the write lock above, and the player is told
        // by a toast.
        LockHolder holder(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                              "UPDATE prefs SET value = 1 WHERE key = 'coins';");
        ASSERT_TRUE(holder.locked());
        const Result r = RunScript(dir.path(), "frames 30\nprefs-set-int coins 6\nframes 30\n");
        EXPECT_EQ(r.status, 0) << r.output;
        const auto first = r.output.find("toast: Progress is not being saved");
        EXPECT_NE(first, std::string::npos) << r.output;
        // Searching from one past the first hit finds a second toast. If there was none, npos + 1
        // wraps to 0 and the search simply covers the whole output again.
        EXPECT_EQ(r.output.find("toast: Progress is not being saved", first + 1), std::string::npos) << r.output;
    }
    // The holder is gone by now, so only the damage is tested. Plain text replaces the whole
    // database, and coins then reads as missing because the game starts a new store.
    std::ofstream(db, std::ios::trunc) << "scribbled over by something else entirely";
    const Result r = RunScript(dir.path(), "frames 5\nprefs-get coins\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(r, "toast: Saved progress was damaged and has been set aside as " + db.string() + ".broken-"))
        << r.output;
    EXPECT_TRUE(Has(r, "prefs-get coins = (missing)")) << r.output;
}

} // namespace
