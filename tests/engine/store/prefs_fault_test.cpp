// The store against a hostile file system: a file another process holds locked, a disk that fills,
// folders and files the game may not write, odd things in place of the file, garbage companions,
// and rows it cannot read. Nothing the game acknowledged may be lost and no call may stall a frame.
#include "engine/store/prefs.h"
#include "tests/engine/store/store_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::FilesStartingWith;
using storetest::RawDb;
using storetest::ReadFile;
using storetest::StoreLogCapture;
using storetest::TempDir;
using storetest::WriteFile;
using Clock = std::chrono::steady_clock;

bool Mentions(const std::vector<std::string>& lines, std::string_view text) {
    for (const auto& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Another process holding the file: it takes the lock given by sql, says so through a pipe, and
// lets go (and exits) when told.
class LockHolder {
public:
    LockHolder(const fs::path& file, const std::string& sql) {
        int ready[2], release[2];
        if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            sqlite3* db = nullptr;
            if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) _exit(2);
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) _exit(3);
            char byte = 1;
            if (write(ready[1], &byte, 1) != 1) _exit(4);
            (void)!read(release[0], &byte, 1);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        releaseFd_ = release[1];
        char byte = 0;
        locked_ = read(ready[0], &byte, 1) == 1;
        close(ready[0]);
    }
    ~LockHolder() { Release(); }
    bool locked() const { return locked_; }
    void Release() {
        if (pid_ <= 0) return;
        char byte = 1;
        (void)!write(releaseFd_, &byte, 1);
        close(releaseFd_);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

bool WaitForFile(const PrefsStore& store, std::chrono::seconds limit) {
    const auto end = Clock::now() + limit;
    while (store.path().empty() && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !store.path().empty();
}

// A file locked at start: the store keeps values in memory, says so once, retries in the background
// and, once the lock is gone, moves to the file with every value and deletion made meanwhile.
TEST(PrefsFaultTest, AFileLockedAtStartIsTakenUpLaterWithNothingLost) {
    TempDir dir;
    {
        auto before = PrefsStore::Open(dir.path());
        before->SetInt("coins", 5);
        before->SetInt("gems", 9);
        before->SetString("car", "red");
    }
    StoreLogCapture logs;
    LockHolder holder(dir.file(), "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                                  "UPDATE prefs SET value = value WHERE key = 'coins';");
    ASSERT_TRUE(holder.locked());
    const auto start = Clock::now();
    auto store = PrefsStore::Open(dir.path());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(1)) << "opening must not wait out the lock";
    EXPECT_TRUE(store->path().empty());
    const std::string notice = store->TakePlayerNotice();
    EXPECT_NE(notice.find("Progress is not being saved"), std::string::npos) << notice;
    EXPECT_EQ(store->TakePlayerNotice(), "") << "the player is told once";

    store->SetInt("coins", 6);
    store->DeleteKey("gems");
    store->SetString("name", "Ann");
    holder.Release();
    ASSERT_TRUE(WaitForFile(*store, std::chrono::seconds(15))) << "the store never took up the file";
    EXPECT_EQ(store->path(), dir.file());
    EXPECT_EQ(store->GetInt("coins"), 6);
    EXPECT_FALSE(store->HasKey("gems"));
    EXPECT_EQ(store->GetString("name"), "Ann");
    EXPECT_EQ(store->GetString("car"), "red") << "values only the file held are there again";
    store->SetInt("coins", 7);
    store->TakePlayerNotice(); // hands out the retry's log lines
    EXPECT_TRUE(Mentions(logs.lines(), "now saved to")) << "the switch is logged";
    store.reset();

    auto after = PrefsStore::Open(dir.path());
    EXPECT_EQ(after->GetInt("coins"), 7);
    EXPECT_FALSE(after->HasKey("gems"));
    EXPECT_EQ(after->GetString("name"), "Ann");
}

// A write refused because another process holds the write lock returns at once with the reason,
// keeps the old value, and the facade reports it.
TEST(PrefsFaultTest, ARefusedWriteReturnsQuicklyWithTheStoresReason) {
    TempDir dir;
    auto store = PrefsStore::Open(dir.path());
    store->SetInt("coins", 5);
    StoreLogCapture logs;
    LockHolder holder(dir.file(), "BEGIN IMMEDIATE; UPDATE prefs SET value = 1 WHERE key = 'coins';");
    ASSERT_TRUE(holder.locked());
    Prefs::Bind(store.get());
    const auto start = Clock::now();
    const bool saved = Prefs::SetInt("coins", 6);
    const auto took = Clock::now() - start;
    const std::string reason = Prefs::LastWriteError();
    Prefs::Bind(nullptr);
    EXPECT_FALSE(saved);
    EXPECT_LT(took, std::chrono::milliseconds(1000)) << "a refused write must not hold up the frame";
    EXPECT_NE(reason.find("locked"), std::string::npos) << reason;
    EXPECT_EQ(store->GetInt("coins"), 5);
    holder.Release();
    store->SetInt("coins", 6);
    EXPECT_EQ(store->GetInt("coins"), 6) << "the store writes again once the lock is gone";
}

// Runs body in a forked child and returns its exit code (a child that died counts as 100 + signal).
template <class Body> int InChild(Body&& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        SetLogQuiet(true);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// A disk that fills up (a file-size limit, its signal ignored): the write that does not fit is
// refused with a reason, everything written before it stays readable, and the file stays sound.
TEST(PrefsFaultTest, AFullDiskRefusesTheWriteAndKeepsEverythingBefore) {
    TempDir dir;
    {
        auto store = PrefsStore::Open(dir.path());
        store->SetInt("coins", 1);
    }
    const int code = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        auto store = PrefsStore::Open(dir.path());
        rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        const std::string chunk(20 * 1024, 'x');
        int saved = 0;
        for (; saved < 100; ++saved) {
            Prefs::Bind(store.get());
            const bool ok = Prefs::SetString("blob" + std::to_string(saved), chunk);
            Prefs::Bind(nullptr);
            if (!ok) break;
            store->SetInt("coins", saved + 2);
            if (store->GetInt("coins") != saved + 2) return 11;
        }
        if (saved == 100) return 12; // the limit never bit
        if (store->lastError().empty()) return 13;
        for (int i = 0; i < saved; ++i)
            if (store->GetString("blob" + std::to_string(i)) != chunk) return 14;
        return 0;
    });
    ASSERT_EQ(code, 0) << "10 setrlimit, 11 a small write failed, 12 never full, 13 no reason, 14 value lost";
    RawDb raw(dir.file());
    EXPECT_EQ(raw.QueryText("PRAGMA integrity_check"), "ok");
    auto store = PrefsStore::Open(dir.path());
    EXPECT_GE(store->GetInt("coins"), 2);
    EXPECT_EQ(store->GetString("blob0").size(), 20u * 1024);
}

// Runs body as the unprivileged user "nobody" (CI runs as root, which no permission stops); returns
// -1 when privileges cannot be dropped.
template <class Body> int AsNobody(Body&& body) {
    if (geteuid() != 0) return InChild(body);
    return InChild([&] {
        if (setgid(65534) != 0 || setuid(65534) != 0) return 99;
        return body();
    });
}

// A folder the game may not write and a file it may not open: the store keeps to memory and tells
// the player; a folder that becomes writable later is taken up by the retry.
TEST(PrefsFaultTest, FoldersAndFilesWithoutPermissionKeepToMemoryAndTellThePlayer) {
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& data);
    } cases[] = {
        {"read-only folder", [](const fs::path& data) { fs::permissions(data, fs::perms(0555)); }},
        {"file without permissions",
         [](const fs::path& data) {
             { auto store = PrefsStore::Open(data); }
             fs::permissions(data, fs::perms(0555));
             fs::permissions(data / "prefs.sqlite3", fs::perms::none);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::permissions(dir.path(), fs::perms(0755));
        const fs::path data = dir.path() / "data";
        fs::create_directories(data);
        c.prepare(data);
        const int code = AsNobody([&] {
            auto store = PrefsStore::Open(data);
            if (!store->path().empty()) return 20;
            if (store->TakePlayerNotice().find("Progress is not being saved") == std::string::npos) return 21;
            store->SetInt("coins", 3);
            if (store->GetInt("coins") != 3) return 22;
            return 0;
        });
        if (code == 99) GTEST_SKIP() << "cannot drop privileges to the user nobody; permission faults not tested";
        EXPECT_EQ(code, 0) << "20 opened a file, 21 no notice, 22 memory store lost a value";
        fs::permissions(data, fs::perms(0755));
    }
}

// Things in place of the file that SQLite must never be handed: a FIFO (reading it would block the
// game for ever) and a link to nowhere (SQLite would create a file wherever it points).
TEST(PrefsFaultTest, AFifoOrADanglingLinkInPlaceOfTheFileIsLeftAlone) {
    struct Case {
        const char* name;
        void (*make)(const fs::path& file, const fs::path& tmp);
    } cases[] = {
        {"fifo", [](const fs::path& file, const fs::path&) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"dangling link",
         [](const fs::path& file, const fs::path& tmp) { fs::create_symlink(tmp / "elsewhere" / "x.db", file); }},
        {"link to a missing file",
         [](const fs::path& file, const fs::path& tmp) { fs::create_symlink(tmp / "missing.db", file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directories(dir.path() / "elsewhere");
        c.make(dir.file(), dir.path());
        StoreLogCapture logs;
        const int code = InChild([&] {
            alarm(10); // a hang ends the child with SIGALRM
            auto store = PrefsStore::Open(dir.path());
            if (!store->path().empty()) return 30;
            store->SetInt("coins", 3);
            return store->GetInt("coins") == 3 ? 0 : 31;
        });
        EXPECT_EQ(code, 0) << "30 used the file, 31 memory store lost a value, 114 hung";
        EXPECT_FALSE(fs::exists(dir.path() / "missing.db")) << "nothing created through the link";
        EXPECT_TRUE(fs::is_empty(dir.path() / "elsewhere"));
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir.file()))) << "the thing in place is left alone";
        EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.broken-").empty());
    }
}

// Garbage in the WAL and shared-memory companions of a sound file: SQLite ignores a WAL whose
// header does not check out and rebuilds the index, so the saved values stay and writes go on.
TEST(PrefsFaultTest, GarbageWalAndShmFilesLoseNothingSaved) {
    TempDir dir;
    {
        auto store = PrefsStore::Open(dir.path());
        store->SetInt("coins", 42);
        store->SetString("car", "blue");
    }
    std::string garbage(64 * 1024, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<char>((i * 2654435761u) >> 13);
    WriteFile(dir.path() / "prefs.sqlite3-wal", garbage);
    WriteFile(dir.path() / "prefs.sqlite3-shm", garbage.substr(0, 32 * 1024));
    StoreLogCapture logs;
    {
        auto store = PrefsStore::Open(dir.path());
        EXPECT_EQ(store->path(), dir.file());
        EXPECT_EQ(store->GetInt("coins"), 42);
        EXPECT_EQ(store->GetString("car"), "blue");
        store->SetInt("coins", 43);
    }
    auto store = PrefsStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("coins"), 43);
    EXPECT_EQ(RawDb(dir.file()).QueryText("PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.broken-").empty());
}

std::string StampIn(int secondsFromNow) {
    const std::time_t when = std::time(nullptr) + secondsFromNow;
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Setting a damaged file aside never deletes its WAL, even when the WAL's first choice of name is
// taken (by a folder that cannot be renamed over): the WAL's bytes are still on disk afterwards.
TEST(PrefsFaultTest, SettingAsideNeverDeletesTheWal) {
    TempDir dir;
    WriteFile(dir.file(), "this is not a database, but it was someone's progress");
    const std::string wal = "the WAL of the damaged file, which may hold the newest progress";
    WriteFile(dir.path() / "prefs.sqlite3-wal", wal);
    for (int s = -1; s <= 3; ++s) {
        const fs::path taken = dir.path() / ("prefs.sqlite3.broken-" + StampIn(s) + "-wal");
        fs::create_directories(taken / "occupied");
    }
    StoreLogCapture logs;
    auto store = PrefsStore::Open(dir.path());
    EXPECT_EQ(store->path(), dir.file());
    bool walKept = false;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.is_regular_file() && ReadFile(entry.path()) == wal) walKept = true;
    EXPECT_TRUE(walKept) << "the damaged file's WAL was deleted";
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite3-wal") && ReadFile(dir.path() / "prefs.sqlite3-wal") == wal)
        << "the old WAL must not stay beside the fresh file";
    const std::string notice = store->TakePlayerNotice();
    EXPECT_NE(notice.find("set aside as " + dir.path().string()), std::string::npos) << notice;
}

// A row with a type tag the game does not know, or a value that does not fit its tag, reads as
// the default, is reported unreadable, and is logged once.
TEST(PrefsFaultTest, UnknownTypeTagsReadAsTheDefaultAndAreReportedUnreadable) {
    TempDir dir;
    { auto store = PrefsStore::Open(dir.path()); }
    RawDb(dir.file())
        .Exec("INSERT INTO prefs VALUES ('odd', 9, 5), ('negative', -2147483648, 1), ('huge', 1, 1099511627776),"
              "('textint', 1, 'seven'), ('good', 1, 3)");
    StoreLogCapture logs;
    auto store = PrefsStore::Open(dir.path());
    for (const char* key : {"odd", "negative", "huge", "textint"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store->KindOf(key), PrefsValueKind::unreadable);
        EXPECT_EQ(store->GetInt(key, 7), 7);
        EXPECT_EQ(store->GetFloat(key, 1.5f), 1.5f);
        EXPECT_EQ(store->GetString(key, "d"), "d");
        EXPECT_TRUE(store->HasKey(key));
    }
    EXPECT_EQ(store->KindOf("good"), PrefsValueKind::intValue);
    EXPECT_EQ(store->KindOf("absent"), PrefsValueKind::missing);
    EXPECT_EQ(logs.lines().size(), 4u) << "one line per unreadable key";
    EXPECT_TRUE(Mentions(logs.lines(), "'odd' holds a value the game cannot read (type tag 9)"));
    store->SetInt("odd", 2);
    EXPECT_EQ(store->KindOf("odd"), PrefsValueKind::intValue) << "a new write replaces the unreadable row";
}

} // namespace
} // namespace engine
