// Opening files that are damaged, foreign or unusable: the file is set aside (or kept, when it is
// ours), one log line says so, and the store works either way.
#include "engine/store/prefs.h"
#include "tests/engine/store/store_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using storetest::FilesStartingWith;
using storetest::RawDb;
using storetest::ReadFile;
using storetest::StoreLogCapture;
using storetest::TempDir;
using storetest::WriteFile;

// The stamp has a fixed width of 16 characters, from the year down to the second, so comparing two
// of them as strings also orders them by time. The tests rely on that when they bracket a
// set-aside file's stamp.
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A linear congruential generator with a fixed seed gives the same bytes on every run. Unsigned
// arithmetic wraps by definition, and the top byte of each state is taken. The first byte comes
// out as 0xD3, while a SQLite file starts with the letter S (0x53), so the result cannot pass for
// a database.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned x = 12345;
    for (auto& b : bytes)
        b = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    return bytes;
}

// A real prefs database of several pages, holding coins = 42, then cut in half.
void WriteTruncatedDatabase(const fs::path& dir) {
    {
        // The inner block destroys the store before the file is measured, so that the size is not
        // taken while a connection is still writing to it.
        auto store = PrefsStore::Open(dir);
        store->SetInt("coins", 42);
        // Keys built with append: GCC 12 at -O3 falsely warns (-Wrestrict) on "k" + std::to_string(i).
        const std::string filler(2000, 'x');
        // 200 values of 2000 bytes make about 400,000 bytes, spread over many pages, so halving
        // the file takes away whole pages and not just a tail of unused space.
        for (int i = 0; i < 200; ++i)
            store->SetString(std::string(1, 'k').append(std::to_string(i)), filler);
    }
    const auto file = dir / "prefs.sqlite3";
    fs::resize_file(file, fs::file_size(file) / 2);
}

// One way of finding the file at opening. The prepare function gets an empty folder and leaves a
// prefs.sqlite3 in it.
struct FileCase {
    const char* name;
    std::function<void(const fs::path& dir)> prepare;
    bool setAside;
    // 7 is the caller's default and means a fresh store; 42 is the value some cases write
    // beforehand and means the old data was kept.
    int coinsAfterOpen; // GetInt("coins", 7) right after opening
};

std::vector<FileCase> FileCases() {
    return {
        {"garbage bytes", [](const fs::path& d) { WriteFile(d / "prefs.sqlite3", Garbage(8192)); }, true, 7},
        {"a few garbage bytes", [](const fs::path& d) { WriteFile(d / "prefs.sqlite3", "abc"); }, true, 7},
        {"garbage with wal and shm companions",
         [](const fs::path& d) {
             // The companions hold recognisable text, so the test can check that each one moved
             // along with its own bytes.
             WriteFile(d / "prefs.sqlite3", Garbage(4096));
             WriteFile(d / "prefs.sqlite3-wal", "old wal");
             WriteFile(d / "prefs.sqlite3-shm", "old shm");
         },
         true, 7},
        {"truncated database", WriteTruncatedDatabase, true, 7},
        {"foreign schema",
         [](const fs::path& d) {
             // This is a valid SQLite file, so only a look at its tables can tell that it is not a
             // prefs file.
             RawDb(d / "prefs.sqlite3")
                 .Exec("CREATE TABLE players (id INTEGER PRIMARY KEY, name TEXT);"
                       "INSERT INTO players (name) VALUES ('Ann');");
         },
         true, 7},
        {"prefs table with other columns",
         [](const fs::path& d) {
             // The type column is missing. The row for coins holds 42 while 7 is expected, so a
             // value picked out of the foreign table would fail the case.
             RawDb(d / "prefs.sqlite3")
                 .Exec("CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
                       "INSERT INTO prefs VALUES ('coins', 42);");
         },
         true, 7},
        {"prefs table without a primary key",
         [](const fs::path& d) {
             // All three columns are there, but without a primary key nothing stops one key from
             // having two rows.
             RawDb(d / "prefs.sqlite3")
                 .Exec("CREATE TABLE prefs (key TEXT, type INTEGER, value);"
                       "INSERT INTO prefs VALUES ('coins', 1, 42);");
         },
         true, 7},
        {"healthy database", [](const fs::path& d) { PrefsStore::Open(d)->SetInt("coins", 42); }, false, 42},
        {"empty file", [](const fs::path& d) { WriteFile(d / "prefs.sqlite3", ""); }, false, 7},
        {"prefs table beside another table",
         [](const fs::path& d) {
             // The temporary store is destroyed at the end of this statement, before the second
             // connection adds its table.
             PrefsStore::Open(d)->SetInt("coins", 42);
             RawDb(d / "prefs.sqlite3").Exec("CREATE TABLE extras (id INTEGER PRIMARY KEY)");
         },
         false, 42},
    };
}

// Puts the process in a time zone far from UTC while alive, so a local-time stamp would show.
class FarTimeZone {
public:
    FarTimeZone() {
        // The value is copied into a string because the setenv call below may invalidate the
        // pointer getenv returned.
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        // In POSIX notation a positive offset lies west of Greenwich, so local time here is UTC
        // minus 10 hours. A local stamp would sort before the one taken just before opening and
        // fail the test.
        setenv("TZ", "HST+10", 1);
        tzset();
    }
    ~FarTimeZone() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own copy of the zone settings, so changing the variable must be
        // followed by tzset here as in the constructor.
        tzset();
    }
    FarTimeZone(const FarTimeZone&) = delete;
    FarTimeZone& operator=(const FarTimeZone&) = delete;

private:
    // Empty when TZ was not set at all, which is restored with unsetenv; a TZ set to empty text is
    // a different state and is put back as such.
    std::optional<std::string> saved_;
};

TEST(PrefsRecoveryTest, DamagedOrForeignFilesAreSetAsideAndOursAreKept) {
    const FarTimeZone farFromUtc;
    // Used with regex_match, which must cover the whole name, so a set-aside companion ending in
    // -wal or -shm does not match and only main files are collected.
    const std::regex asideName(R"(prefs\.sqlite3\.broken-(\d{8}T\d{6}Z))");
    for (const auto& c : FileCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.prepare(dir.path());
        // The bytes must be read before the store opens, since opening may move the file away and
        // put a new one in its place.
        const std::string original = ReadFile(dir.file());
        std::vector<std::pair<std::string, std::string>> companions;
        for (const char* suffix : {"-wal", "-shm"})
            if (fs::exists(dir.file().string() + suffix))
                companions.emplace_back(suffix, ReadFile(dir.file().string() + suffix));

        StoreLogCapture logs;
        // Stamps taken on both sides of the opening bracket the moment the file was set aside.
        // They count whole seconds, so all three are often equal and the checks below allow
        // equality.
        const std::string before = UtcNow();
        auto store = PrefsStore::Open(dir.path());
        const std::string after = UtcNow();
        EXPECT_EQ(store->path(), dir.file());

        std::vector<fs::path> aside;
        for (const auto& p : FilesStartingWith(dir.path(), "prefs.sqlite3.broken-"))
            if (std::regex_match(p.filename().string(), asideName)) aside.push_back(p);
        if (c.setAside) {
            // An assertion rather than an expectation, because the lines below index the first
            // element.
            ASSERT_EQ(aside.size(), 1u);
            // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary
            // data.
            EXPECT_TRUE(ReadFile(aside[0]) == original) << "the set-aside file must hold the old bytes";
            const std::string stamp = aside[0].filename().string().substr(std::string("prefs.sqlite3.broken-").size());
            EXPECT_LE(before, stamp);
            EXPECT_LE(stamp, after);
            for (const auto& [suffix, bytes] : companions)
                EXPECT_EQ(ReadFile(aside[0].string() + suffix), bytes) << suffix << " moved with its file";
            EXPECT_EQ(logs.lines().size(), 1u);
        } else {
            EXPECT_TRUE(aside.empty());
            EXPECT_TRUE(logs.lines().empty());
        }
        // Each set-aside file brings its companions along: garbage with wal and shm gives 1 * (1 +
        // 2) = 3 names, the other damaged files 1 * (1 + 0) = 1, and a kept file 0.
        EXPECT_EQ(FilesStartingWith(dir.path(), "prefs.sqlite3.broken-").size(), aside.size() * (1 + companions.size()))
            << "nothing else is named like a set-aside file";

        EXPECT_EQ(store->GetInt("coins", 7), c.coinsAfterOpen);
        // The truncated database held a long value under k0, so this shows that nothing from it
        // was carried over.
        EXPECT_EQ(store->GetString("k0", "none"), "none");
        // 3 differs from both 7 and 42, so reading it back, here and after reopening, can only be
        // the result of this write.
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
        // The store is released first, so the next line reads what reached the file.
        store.reset();
        EXPECT_EQ(PrefsStore::Open(dir.path())->GetInt("coins"), 3);
        EXPECT_EQ(logs.lines().size(), c.setAside ? 1u : 0u) << "the fresh file opens without complaint";
        EXPECT_EQ(RawDb(dir.file()).QueryText("PRAGMA integrity_check"), "ok");
    }
}

TEST(PrefsRecoveryTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
    TempDir dir;
    StoreLogCapture logs;
    // Both openings can fall within the same second and so ask for the same stamp. The test
    // therefore compares the contents of the set-aside files and not their names.
    WriteFile(dir.file(), "first");
    PrefsStore::Open(dir.path());
    WriteFile(dir.file(), "second");
    // Companions left by the fresh store would otherwise lie beside the new damaged file. Removing
    // a file that does not exist is not an error, so this works whether or not they are there.
    fs::remove(dir.file().string() + "-wal");
    fs::remove(dir.file().string() + "-shm");
    PrefsStore::Open(dir.path());
    std::vector<std::string> contents;
    for (const auto& p : FilesStartingWith(dir.path(), "prefs.sqlite3.broken-"))
        if (fs::is_regular_file(p) && !p.string().ends_with("-wal") && !p.string().ends_with("-shm"))
            contents.push_back(ReadFile(p));
    // Sorting makes the check independent of the order in which the files are listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(logs.lines().size(), 2u);
}

struct UnusableCase {
    const char* name;
    std::function<fs::path(const fs::path& tmp)> makeDataDir; // returns the folder to open
};

// When no file can be used at all the store keeps its values in memory, after one log line.
TEST(PrefsRecoveryTest, UnusableLocationsFallBackToMemory) {
    const std::vector<UnusableCase> cases = {
        {"data folder under a regular file",
         [](const fs::path& tmp) {
             // No folder can be created below a regular file, so creating the data folder must
             // fail.
             WriteFile(tmp / "not-a-folder", "x");
             return tmp / "not-a-folder" / "data";
         }},
        {"prefs.sqlite3 is a folder",
         [](const fs::path& tmp) {
             // The entry inside keeps the folder from being empty, so a plain remove could not
             // clear the way for a file either.
             fs::create_directories(tmp / "prefs.sqlite3" / "inside");
             return tmp;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path dataDir = c.makeDataDir(dir.path());
        // Capturing starts after the setup, so the single expected line comes from opening the
        // store.
        StoreLogCapture logs;
        auto store = PrefsStore::Open(dataDir);
        EXPECT_EQ(logs.lines().size(), 1u);
        // An empty path is how a caller can tell that the values live in memory only.
        EXPECT_TRUE(store->path().empty());
        EXPECT_EQ(store->GetInt("coins", 7), 7);
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
        // Still one line: reads and writes on the memory store do not repeat the complaint.
        EXPECT_EQ(logs.lines().size(), 1u);
        EXPECT_TRUE(FilesStartingWith(dir.path(), "prefs.sqlite3.broken-").empty()) << "nothing is moved aside";
    }
}

} // namespace
} // namespace engine
