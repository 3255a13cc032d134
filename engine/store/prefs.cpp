#include "engine/store/prefs.h"

#include "engine/base/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr std::string_view kLogTag = "store";
// Another process (a tester's sqlite3 shell) may hold the file briefly. Writes come from the frame
// loop, so they wait only a little before giving up; the first open waits a bit longer, and the
// background retry (off the frame loop) longer still.
constexpr int kWriteWaitMs = 50;
constexpr int kFirstOpenWaitMs = 250;
constexpr int kRetryOpenWaitMs = 1000;
constexpr auto kRetryInterval = std::chrono::milliseconds(500);
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS prefs ("
                                     "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";

// The type column: which kind of value a row holds. Stored in files, so the numbers never change.
enum ValueType : int { kIntValue = 1, kFloatValue = 2, kStringValue = 3 };

enum class Health { ok, broken, unusable };

// How an attempt to use a database went: broken means the file itself is at fault (damaged or not
// ours) and may be set aside; unusable means anything else (no permission, disk full, locked).
struct Verdict {
    Health health = Health::ok;
    std::string reason;
};

Verdict Failure(sqlite3* db, int rc, std::string_view step) {
    const int primary = rc & 0xff;
    const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    std::string reason(step);
    reason += ": ";
    reason += db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return {damaged ? Health::broken : Health::unusable, std::move(reason)};
}

// Owns a one-off statement.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
};

std::string_view ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))};
}

// Runs a statement to the end, handing each row to onRow.
template <class OnRow> Verdict Query(sqlite3* db, const char* sql, OnRow&& onRow) {
    Statement q;
    int rc = sqlite3_prepare_v2(db, sql, -1, &q.stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc, sql);
    while ((rc = sqlite3_step(q.stmt)) == SQLITE_ROW)
        onRow(q.stmt);
    if (rc != SQLITE_DONE) return Failure(db, rc, sql);
    return {};
}

// A non-empty file must start with SQLite's magic. Checked by hand so that SQLite never opens (and
// never tidies away) the WAL of a file that is not a database at all.
Verdict CheckHeader(const fs::path& file) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(file, ec);
    if (!fs::exists(link)) return {}; // SQLite creates it
    const fs::file_status target = fs::status(file, ec);
    // A link to nowhere would have SQLite create a file wherever it points; a FIFO or device would
    // block or mislead its reads. Neither is set aside: it is not ours to move.
    if (!fs::exists(target)) return {Health::unusable, "a link to nowhere in place of the file"};
    if (fs::is_directory(target)) return {Health::unusable, "a folder in place of the file"};
    if (!fs::is_regular_file(target)) return {Health::unusable, "not a regular file"};
    std::ifstream in(file, std::ios::binary);
    char header[16] = {};
    in.read(header, sizeof header);
    const auto got = in.gcount();
    if (got == 0) return {}; // empty: SQLite takes it as a new database
    if (got < static_cast<std::streamsize>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return {Health::broken, "not a SQLite database"};
    return {};
}

// Reads every page of the file; anything but a single "ok" means it is damaged.
Verdict CheckPages(sqlite3* db) {
    std::string problem;
    Verdict v = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        std::string_view line = ColumnText(row, 0);
        if (line != "ok" && problem.empty()) problem = line;
    });
    if (v.health == Health::ok && !problem.empty()) return {Health::broken, "quick_check: " + problem};
    return v;
}

// The file is ours if it is empty or holds our prefs table with exactly our columns. Tables beside
// ours are tolerated (a later version may add some); a file of other tables only is someone else's.
Verdict CheckSchema(sqlite3* db, bool& needsTable) {
    bool ours = false;
    bool others = false;
    Verdict v = Query(db, "SELECT type, name, tbl_name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_'",
                      [&](sqlite3_stmt* row) {
                          if (ColumnText(row, 0) == "table" && ColumnText(row, 1) == "prefs")
                              ours = true;
                          else if (ColumnText(row, 2) != "prefs")
                              others = true;
                      });
    if (v.health != Health::ok) return v;
    needsTable = !ours;
    if (!ours) {
        if (others) return {Health::broken, "foreign schema: no prefs table"};
        return {};
    }
    std::vector<std::pair<std::string, bool>> columns; // name, part of the primary key
    v = Query(db, "SELECT name, pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* row) {
        columns.emplace_back(std::string(ColumnText(row, 0)), sqlite3_column_int(row, 1) != 0);
    });
    if (v.health != Health::ok) return v;
    std::sort(columns.begin(), columns.end());
    const std::vector<std::pair<std::string, bool>> expected = {{"key", true}, {"type", false}, {"value", false}};
    if (columns != expected) return {Health::broken, "foreign schema: prefs table has other columns"};
    return {};
}

Verdict Exec(sqlite3* db, const char* sql) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Failure(db, rc, sql);
    return {};
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// A name beside file for setting it aside that is free for the file and each companion.
std::string FreeAsideName(const fs::path& file) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    std::error_code ec;
    const auto taken = [&](const std::string& name) {
        if (fs::exists(fs::symlink_status(name, ec))) return true;
        for (const char* suffix : kCompanionSuffixes)
            if (fs::exists(fs::symlink_status(name + suffix, ec))) return true;
        return false;
    };
    std::string target = base;
    for (int n = 2; taken(target); ++n)
        target = base + "." + std::to_string(n);
    return target;
}

// Renames a damaged file and its SQLite companions aside. The companions must not stay next to the
// fresh file: SQLite would replay an old WAL or rollback journal into it. Nothing is ever deleted: a
// companion that cannot be renamed is copied aside and only then removed, and if even that fails the
// file is put back and everything stays where it was (the caller then keeps to memory).
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    const std::string target = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : kCompanionSuffixes) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        const fs::path aside = target + suffix;
        fs::rename(companion, aside, ec);
        if (!ec) continue;
        const std::string renameError = ec.message();
        if (fs::copy_file(companion, aside, ec) && fs::remove(companion, ec)) continue;
        error = "cannot move " + companion.string() + " aside (" + renameError + "); left in place";
        std::error_code back;
        fs::rename(target, file, back);
        if (back) error += ", and " + target + " could not be put back: " + back.message();
        return false;
    }
    movedTo = target;
    return true;
}

// Keys go into log lines; a pathological one should not flood them.
std::string Shorten(std::string_view key) {
    constexpr std::size_t kMax = 80;
    if (key.size() <= kMax) return std::string(key);
    return std::string(key.substr(0, kMax)) + "...";
}

// Binds text by length, so empty, NUL-containing and huge strings go in unchanged. An empty view may
// have a null data pointer, which SQLite would take as NULL rather than "".
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// What a row holds, judged by its type tag and whether the value fits that tag.
PrefsValueKind Classify(int type, sqlite3_stmt* row) {
    const int column = sqlite3_column_type(row, 1);
    switch (type) {
    case kIntValue: {
        if (column != SQLITE_INTEGER) return PrefsValueKind::unreadable;
        // Storage is 64-bit; a value no int can hold was written by another tool.
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        const bool fits = value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? PrefsValueKind::intValue : PrefsValueKind::unreadable;
    }
    case kFloatValue: {
        // SQLite stores a NaN as NULL, so a float row holding NULL was written as NaN.
        if (column == SQLITE_NULL) return PrefsValueKind::floatValue;
        if (column != SQLITE_FLOAT) return PrefsValueKind::unreadable;
        const double value = sqlite3_column_double(row, 1);
        const bool fits = !std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max();
        return fits ? PrefsValueKind::floatValue : PrefsValueKind::unreadable;
    }
    case kStringValue:
        return column == SQLITE_TEXT ? PrefsValueKind::stringValue : PrefsValueKind::unreadable;
    default:
        return PrefsValueKind::unreadable;
    }
}

// Where a log line goes: straight to the log on the game's thread, held for it on the retry thread.
using Say = std::function<void(const std::string&)>;

void SayToLog(const std::string& line) { Log(kLogTag, line); }

// One SQLite connection and the statements the store runs on it, prepared once for its life.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;

    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }

    void Close() {
        for (sqlite3_stmt** stmt : {&select, &upsert, &remove}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    void SwapWith(Connection& other) {
        std::swap(db, other.db);
        std::swap(select, other.select);
        std::swap(upsert, other.upsert);
        std::swap(remove, other.remove);
    }

    // Opens target and makes it ready: checked, in WAL mode with full syncs, our table present and
    // the statements prepared. A lock held by another process is waited for waitMs at most. On
    // failure the connection is closed again.
    Verdict Connect(const std::string& target, bool inMemory, int waitMs, const Say& say = SayToLog) {
        Verdict v = TryConnect(target, inMemory, waitMs, say);
        if (v.health != Health::ok) Close();
        return v;
    }

    Verdict TryConnect(const std::string& target, bool inMemory, int waitMs, const Say& say) {
        if (!inMemory)
            if (Verdict v = CheckHeader(target); v.health != Health::ok) return v;
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Failure(db, rc, "open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, waitMs);
        bool needsTable = true;
        if (!inMemory) {
            // Judge the file before writing anything to it (SQLite may still rebuild its -shm index).
            if (Verdict v = CheckPages(db); v.health != Health::ok) return v;
            if (Verdict v = CheckSchema(db, needsTable); v.health != Health::ok) return v;
            std::string mode;
            Verdict v = Query(db, "PRAGMA journal_mode=WAL",
                              [&](sqlite3_stmt* row) { mode = std::string(ColumnText(row, 0)); });
            if (v.health != Health::ok) return v;
            // WAL needs shared memory, which some file systems lack; the rollback journal is as durable.
            if (mode != "wal") say("journal mode is " + mode + ", not wal, for " + target);
            if (v = Exec(db, "PRAGMA synchronous=FULL"); v.health != Health::ok) return v;
            if (sqlite3_db_readonly(db, "main") == 1) return {Health::unusable, "the file is read-only"};
        }
        if (needsTable)
            if (Verdict v = Exec(db, kCreateTable); v.health != Health::ok) return v;
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&select, "SELECT type, value FROM prefs WHERE key = ?1"},
            {&upsert, "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                      "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
        };
        for (auto [stmt, sql] : statements) {
            rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
            if (rc != SQLITE_OK) return Failure(db, rc, "prepare");
        }
        if (!inMemory) sqlite3_busy_timeout(db, kWriteWaitMs);
        return {};
    }
};

// Opens dataDir/prefs.sqlite3 into conn, creating the folder and setting a damaged file aside
// first (movedTo then names where it went). unusable: worth trying again later; broken: the file is
// damaged and could not be set aside, so this run gives up on it.
Verdict OpenFile(const fs::path& dataDir, Connection& conn, int waitMs, fs::path& movedTo, const Say& say) {
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    if (ec) return {Health::unusable, "cannot create data folder " + dataDir.string() + ": " + ec.message()};
    const fs::path file = dataDir / kFileName;
    const Verdict first = conn.Connect(file.string(), false, waitMs, say);
    if (first.health != Health::broken) return first;
    std::string moveError;
    if (!MoveAside(file, movedTo, moveError))
        return {Health::broken, "damaged (" + first.reason + ") and could not be moved aside (" + moveError + ")"};
    say("moved damaged " + file.string() + " aside to " + movedTo.string() + " (" + first.reason + ")");
    Verdict fresh = conn.Connect(file.string(), false, waitMs, say);
    // A fresh file that is damaged at once is no file the store can ever use here.
    if (fresh.health == Health::broken) fresh.health = Health::unusable;
    if (fresh.health != Health::ok) fresh.reason = "cannot start a fresh file: " + fresh.reason;
    return fresh;
}

} // namespace

struct PrefsStore::Impl {
    Connection live;
    fs::path filePath; // the file in use; empty while in memory
    fs::path dataDir;  // the folder whose file is retried while in memory
    mutable std::mutex mutex;
    // Keys deleted while in memory, so that the switch to the file deletes them there too.
    std::set<std::string, std::less<>> deletedInMemory;
    std::set<std::string, std::less<>> reportedUnreadable;
    std::string lastError;
    std::string setAsideNotice;
    std::string notSavingNotice;
    std::vector<std::string> heldLog; // the retry thread's log lines, for the game's thread
    std::thread retry;
    std::condition_variable wake;
    bool stopping = false;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        if (retry.joinable()) retry.join();
    }

    static std::unique_ptr<Impl> InMemory();
    static std::unique_ptr<Impl> InFolder(const fs::path& dataDir);

    void NoteSetAside(const fs::path& movedTo) {
        setAsideNotice = "Saved progress was damaged and has been set aside as " + movedTo.string() + ".";
    }

    // Looks key up and hands its type and the statement (value in column 1) to read. Returns whether
    // the key exists.
    template <class Read> bool Lookup(std::string_view key, Read&& read) {
        std::lock_guard lock(mutex);
        if (!live.select) return false;
        bool found = false;
        int rc = BindText(live.select, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(live.select);
        if (rc == SQLITE_ROW) {
            found = true;
            read(sqlite3_column_int(live.select, 0), live.select);
        } else if (rc != SQLITE_DONE) {
            Log(kLogTag, "could not read '" + Shorten(key) + "': " + sqlite3_errmsg(live.db));
        }
        sqlite3_reset(live.select);
        sqlite3_clear_bindings(live.select);
        return found;
    }

    // The kind of key's row; an unreadable one is logged the first time it is met. Called with the
    // mutex held (from inside Lookup).
    PrefsValueKind Judge(std::string_view key, int type, sqlite3_stmt* row) {
        const PrefsValueKind kind = Classify(type, row);
        if (kind == PrefsValueKind::unreadable && reportedUnreadable.insert(std::string(key)).second)
            Log(kLogTag, "'" + Shorten(key) + "' holds a value the game cannot read (type tag " + std::to_string(type) +
                             "); it reads as the default");
        return kind;
    }

    // Stores one value in its own transaction (autocommit), durable when this returns true.
    template <class BindValue> bool Upsert(std::string_view key, ValueType type, BindValue&& bindValue) {
        std::lock_guard lock(mutex);
        if (!live.upsert) return Refuse("save", key);
        int rc = BindText(live.upsert, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(live.upsert, 2, type);
        if (rc == SQLITE_OK) rc = bindValue(live.upsert, 3);
        if (!Finish(live.upsert, rc, "save", key)) return false;
        if (filePath.empty()) deletedInMemory.erase(std::string(key));
        reportedUnreadable.erase(std::string(key));
        return true;
    }

    bool Delete(std::string_view key) {
        std::lock_guard lock(mutex);
        if (!live.remove) return Refuse("delete", key);
        if (!Finish(live.remove, BindText(live.remove, 1, key), "delete", key)) return false;
        if (filePath.empty()) deletedInMemory.insert(std::string(key));
        return true;
    }

    bool Refuse(std::string_view action, std::string_view key) {
        lastError = "no database";
        Log(kLogTag, "could not " + std::string(action) + " '" + Shorten(key) + "': " + lastError);
        return false;
    }

    // Steps a bound write statement (unless binding failed), logs a failure once, and readies the
    // statement for its next use.
    bool Finish(sqlite3_stmt* stmt, int rc, std::string_view action, std::string_view key) {
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        const bool ok = rc == SQLITE_DONE;
        if (!ok) {
            lastError = sqlite3_errmsg(live.db);
            Log(kLogTag, "could not " + std::string(action) + " '" + Shorten(key) + "': " + lastError);
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    }

    // Copies every value written while in memory (and every deletion) into the file, in one
    // transaction. Called with the mutex held.
    Verdict Replay(Connection& file) {
        if (Verdict v = Exec(file.db, "BEGIN IMMEDIATE"); v.health != Health::ok) return v;
        Verdict failed;
        const auto step = [&](sqlite3_stmt* stmt, int rc) {
            if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
            if (rc != SQLITE_DONE && failed.health == Health::ok) failed = Failure(file.db, rc, "copy into the file");
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        };
        Verdict v = Query(live.db, "SELECT key, type, value FROM prefs", [&](sqlite3_stmt* row) {
            int rc = sqlite3_bind_value(file.upsert, 1, sqlite3_column_value(row, 0));
            if (rc == SQLITE_OK) rc = sqlite3_bind_value(file.upsert, 2, sqlite3_column_value(row, 1));
            if (rc == SQLITE_OK) rc = sqlite3_bind_value(file.upsert, 3, sqlite3_column_value(row, 2));
            step(file.upsert, rc);
        });
        for (const std::string& key : deletedInMemory)
            step(file.remove, BindText(file.remove, 1, key));
        if (v.health == Health::ok) v = failed;
        if (v.health == Health::ok) v = Exec(file.db, "COMMIT");
        if (v.health != Health::ok) Exec(file.db, "ROLLBACK");
        return v;
    }

    // Runs on the retry thread: tries the file every so often until it opens, then copies the values
    // kept in memory into it and switches to it.
    void RetryUntilTheFileOpens() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            if (wake.wait_for(lock, kRetryInterval, [&] { return stopping; })) return;
            lock.unlock();
            Connection fresh;
            fs::path movedTo;
            std::vector<std::string> said;
            const Verdict v = OpenFile(dataDir, fresh, kRetryOpenWaitMs, movedTo,
                                       [&](const std::string& line) { said.push_back(line); });
            lock.lock();
            heldLog.insert(heldLog.end(), said.begin(), said.end());
            if (!movedTo.empty()) NoteSetAside(movedTo);
            if (v.health == Health::broken) {
                heldLog.push_back((dataDir / kFileName).string() + " is " + v.reason + "; preferences stay in memory");
                return;
            }
            if (v.health != Health::ok || stopping) continue;
            if (const Verdict copied = Replay(fresh); copied.health != Health::ok) {
                heldLog.push_back("could not copy preferences into " + (dataDir / kFileName).string() + " (" +
                                  copied.reason + "); trying again");
                continue;
            }
            live.SwapWith(fresh);
            filePath = dataDir / kFileName;
            deletedInMemory.clear();
            notSavingNotice.clear();
            heldLog.push_back("preferences are now saved to " + filePath.string());
            return;
        }
    }
};

std::unique_ptr<PrefsStore::Impl> PrefsStore::Impl::InMemory() {
    auto impl = std::make_unique<Impl>();
    if (Verdict v = impl->live.Connect(":memory:", true, 0); v.health != Health::ok)
        Log(kLogTag, "cannot open an in-memory database (" + v.reason + "); preferences will not be kept");
    return impl;
}

std::unique_ptr<PrefsStore::Impl> PrefsStore::Impl::InFolder(const fs::path& dataDir) {
    const fs::path file = dataDir / kFileName;
    fs::path movedTo;
    Connection conn;
    const Verdict v = OpenFile(dataDir, conn, kFirstOpenWaitMs, movedTo, SayToLog);
    std::unique_ptr<Impl> impl;
    if (v.health == Health::ok) {
        impl = std::make_unique<Impl>();
        impl->live.SwapWith(conn);
        impl->filePath = file;
    } else {
        impl = InMemory();
        impl->notSavingNotice = "Progress is not being saved: " + file.string() + " cannot be used.";
    }
    if (!movedTo.empty()) impl->NoteSetAside(movedTo);
    if (v.health == Health::unusable) {
        Log(kLogTag, "cannot use " + file.string() + " (" + v.reason +
                         "); keeping preferences in memory and trying the file again in the background");
        impl->dataDir = dataDir;
        impl->retry = std::thread([raw = impl.get()] { raw->RetryUntilTheFileOpens(); });
    } else if (v.health == Health::broken) {
        Log(kLogTag, file.string() + " is " + v.reason + "; keeping preferences in memory only");
    }
    return impl;
}

PrefsStore::PrefsStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PrefsStore::~PrefsStore() = default;

std::unique_ptr<PrefsStore> PrefsStore::Open(const fs::path& dataDir) {
    try {
        return std::unique_ptr<PrefsStore>(new PrefsStore(Impl::InFolder(dataDir)));
    } catch (const std::exception& e) {
        Log(kLogTag, std::string("cannot open preferences (") + e.what() + "); keeping preferences in memory only");
    }
    return OpenInMemory();
}

std::unique_ptr<PrefsStore> PrefsStore::OpenInMemory() {
    return std::unique_ptr<PrefsStore>(new PrefsStore(Impl::InMemory()));
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    impl_->Lookup(key, [&](int type, sqlite3_stmt* row) {
        if (type == kIntValue && impl_->Judge(key, type, row) == PrefsValueKind::intValue)
            result = static_cast<int>(sqlite3_column_int64(row, 1));
        else if (type != kFloatValue && type != kStringValue)
            impl_->Judge(key, type, row);
    });
    return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    impl_->Lookup(key, [&](int type, sqlite3_stmt* row) {
        if (type == kFloatValue && impl_->Judge(key, type, row) == PrefsValueKind::floatValue)
            result = sqlite3_column_type(row, 1) == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                                : static_cast<float>(sqlite3_column_double(row, 1));
        else if (type != kIntValue && type != kStringValue)
            impl_->Judge(key, type, row);
    });
    return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    impl_->Lookup(key, [&](int type, sqlite3_stmt* row) {
        if (type == kStringValue && impl_->Judge(key, type, row) == PrefsValueKind::stringValue)
            result = ColumnText(row, 1);
        else if (type != kIntValue && type != kFloatValue)
            impl_->Judge(key, type, row);
    });
    return result;
}

PrefsValueKind PrefsStore::KindOf(std::string_view key) const {
    PrefsValueKind kind = PrefsValueKind::missing;
    impl_->Lookup(key, [&](int type, sqlite3_stmt* row) { kind = impl_->Judge(key, type, row); });
    return kind;
}

bool PrefsStore::WriteInt(std::string_view key, int value) {
    return impl_->Upsert(key, kIntValue, [value](sqlite3_stmt* s, int i) { return sqlite3_bind_int64(s, i, value); });
}

bool PrefsStore::WriteFloat(std::string_view key, float value) {
    return impl_->Upsert(key, kFloatValue,
                         [value](sqlite3_stmt* s, int i) { return sqlite3_bind_double(s, i, value); });
}

bool PrefsStore::WriteString(std::string_view key, std::string_view value) {
    return impl_->Upsert(key, kStringValue, [value](sqlite3_stmt* s, int i) { return BindText(s, i, value); });
}

bool PrefsStore::Remove(std::string_view key) { return impl_->Delete(key); }

void PrefsStore::SetInt(std::string_view key, int value) { WriteInt(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { WriteFloat(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { WriteString(key, value); }
void PrefsStore::DeleteKey(std::string_view key) { Remove(key); }

bool PrefsStore::HasKey(std::string_view key) const {
    return impl_->Lookup(key, [](int, sqlite3_stmt*) {});
}

fs::path PrefsStore::path() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->filePath;
}

std::string PrefsStore::lastError() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lastError;
}

std::string PrefsStore::TakePlayerNotice() {
    std::vector<std::string> held;
    {
        std::lock_guard lock(impl_->mutex);
        held.swap(impl_->heldLog);
    }
    for (const std::string& line : held)
        Log(kLogTag, line);
    std::lock_guard lock(impl_->mutex);
    std::string notice = impl_->setAsideNotice;
    if (!impl_->notSavingNotice.empty()) notice += (notice.empty() ? "" : " ") + impl_->notSavingNotice;
    impl_->setAsideNotice.clear();
    impl_->notSavingNotice.clear();
    return notice;
}

namespace {

std::atomic<PrefsStore*>& BoundStore() {
    static std::atomic<PrefsStore*> store{nullptr};
    return store;
}

struct ObserverSlot {
    std::mutex mutex;
    Prefs::WriteObserver observer;
};

ObserverSlot& Observer() {
    static ObserverSlot slot;
    return slot;
}

void Notify(std::string_view key, std::string_view value) {
    Prefs::WriteObserver observer;
    {
        auto& slot = Observer();
        std::lock_guard lock(slot.mutex);
        observer = slot.observer;
    }
    if (!observer) return;
    try {
        observer(key, value);
    } catch (const std::exception& e) {
        Log(kLogTag, std::string("write observer failed: ") + e.what());
    } catch (...) {
        Log(kLogTag, "write observer failed");
    }
}

// Shortest text that reads back as the same float.
std::string FloatText(float value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

void Prefs::Bind(PrefsStore* store) { BoundStore().store(store); }
PrefsStore* Prefs::Bound() { return BoundStore().load(); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    PrefsStore* store = Bound();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    PrefsStore* store = Bound();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsStore* store = Bound();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::SetInt(std::string_view key, int value) {
    PrefsStore* store = Bound();
    if (!store || !store->WriteInt(key, value)) return false;
    Notify(key, std::to_string(value));
    return true;
}

bool Prefs::SetFloat(std::string_view key, float value) {
    PrefsStore* store = Bound();
    if (!store || !store->WriteFloat(key, value)) return false;
    Notify(key, FloatText(value));
    return true;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore* store = Bound();
    if (!store || !store->WriteString(key, value)) return false;
    Notify(key, value);
    return true;
}

PrefsValueKind Prefs::KindOf(std::string_view key) {
    PrefsStore* store = Bound();
    return store ? store->KindOf(key) : PrefsValueKind::missing;
}

std::string Prefs::LastWriteError() {
    PrefsStore* store = Bound();
    return store ? store->lastError() : std::string("no preferences store is open");
}

bool Prefs::HasKey(std::string_view key) {
    PrefsStore* store = Bound();
    return store && store->HasKey(key);
}

bool Prefs::DeleteKey(std::string_view key) {
    PrefsStore* store = Bound();
    if (!store || !store->Remove(key)) return false;
    Notify(key, {});
    return true;
}

void Prefs::SetWriteObserver(WriteObserver observer) {
    auto& slot = Observer();
    std::lock_guard lock(slot.mutex);
    slot.observer = std::move(observer);
}

} // namespace engine
