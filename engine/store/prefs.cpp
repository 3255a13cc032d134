#include "engine/store/prefs.h"

#include "engine/base/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "prefs.sqlite3";
constexpr std::string_view kLogTag = "store";
// Another process (a tester's sqlite3 shell) may hold the file briefly; wait rather than fail.
constexpr int kBusyTimeoutMs = 2000;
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
    if (!fs::is_regular_file(file, ec)) return {};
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

// Renames a damaged file and its SQLite companions aside. The companions must not stay next to the
// fresh file: SQLite would replay an old WAL or rollback journal into it.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& error) {
    const std::string base = file.string() + ".broken-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = base + "." + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    movedTo = target;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path companion = file.string() + suffix;
        if (!fs::exists(fs::symlink_status(companion, ec))) continue;
        fs::rename(companion, target + suffix, ec);
        if (ec && !fs::remove(companion, ec)) {
            error = "cannot move " + companion.string() + " aside: " + ec.message();
            return false;
        }
    }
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

} // namespace

struct PrefsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    fs::path filePath;
    std::mutex mutex;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() { Close(); }

    // A store in memory only, and one on dataDir/prefs.sqlite3 that sets a damaged file aside and
    // falls back to memory when no file can be used.
    static std::unique_ptr<Impl> InMemory();
    static std::unique_ptr<Impl> InFolder(const fs::path& dataDir);

    void Close() {
        for (sqlite3_stmt** stmt : {&select, &upsert, &remove}) {
            sqlite3_finalize(*stmt);
            *stmt = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // Opens target and makes it ready: checked, in WAL mode with full syncs, our table present and the
    // statements prepared once for the life of the store. On failure the connection is closed again.
    Verdict Connect(const std::string& target, bool inMemory) {
        Verdict v = TryConnect(target, inMemory);
        if (v.health != Health::ok) Close();
        return v;
    }

    Verdict TryConnect(const std::string& target, bool inMemory) {
        if (!inMemory)
            if (Verdict v = CheckHeader(target); v.health != Health::ok) return v;
        int rc = sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) return Failure(db, rc, "open");
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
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
            if (mode != "wal") Log(kLogTag, "journal mode is " + mode + ", not wal, for " + target);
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
        return {};
    }

    // Looks key up and hands its type and the statement (value in column 1) to read. Returns whether
    // the key exists.
    template <class Read> bool Lookup(std::string_view key, Read&& read) {
        std::lock_guard lock(mutex);
        if (!select) return false;
        bool found = false;
        int rc = BindText(select, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            found = true;
            read(sqlite3_column_int(select, 0), select);
        } else if (rc != SQLITE_DONE) {
            Log(kLogTag, "could not read '" + Shorten(key) + "': " + sqlite3_errmsg(db));
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return found;
    }

    // Stores one value in its own transaction (autocommit), durable when this returns true.
    template <class BindValue> bool Upsert(std::string_view key, ValueType type, BindValue&& bindValue) {
        std::lock_guard lock(mutex);
        if (!upsert) return Refuse("save", key);
        int rc = BindText(upsert, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert, 2, type);
        if (rc == SQLITE_OK) rc = bindValue(upsert, 3);
        return Finish(upsert, rc, "save", key);
    }

    bool Delete(std::string_view key) {
        std::lock_guard lock(mutex);
        if (!remove) return Refuse("delete", key);
        return Finish(remove, BindText(remove, 1, key), "delete", key);
    }

    bool Refuse(std::string_view action, std::string_view key) {
        Log(kLogTag, "could not " + std::string(action) + " '" + Shorten(key) + "': no database");
        return false;
    }

    // Steps a bound write statement (unless binding failed), logs a failure once, and readies the
    // statement for its next use.
    bool Finish(sqlite3_stmt* stmt, int rc, std::string_view action, std::string_view key) {
        if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
        const bool ok = rc == SQLITE_DONE;
        if (!ok) Log(kLogTag, "could not " + std::string(action) + " '" + Shorten(key) + "': " + sqlite3_errmsg(db));
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return ok;
    }
};

std::unique_ptr<PrefsStore::Impl> PrefsStore::Impl::InMemory() {
    auto impl = std::make_unique<Impl>();
    if (Verdict v = impl->Connect(":memory:", true); v.health != Health::ok)
        Log(kLogTag, "cannot open an in-memory database (" + v.reason + "); preferences will not be kept");
    return impl;
}

std::unique_ptr<PrefsStore::Impl> PrefsStore::Impl::InFolder(const fs::path& dataDir) {
    const std::string inMemory = "; keeping preferences in memory only";
    std::error_code ec;
    if (!dataDir.empty()) fs::create_directories(dataDir, ec);
    if (ec) {
        Log(kLogTag, "cannot create data folder " + dataDir.string() + " (" + ec.message() + ")" + inMemory);
        return InMemory();
    }
    const fs::path file = dataDir / kFileName;
    auto impl = std::make_unique<Impl>();
    const Verdict first = impl->Connect(file.string(), false);
    if (first.health == Health::ok) {
        impl->filePath = file;
        return impl;
    }
    if (first.health == Health::unusable) {
        Log(kLogTag, "cannot use " + file.string() + " (" + first.reason + ")" + inMemory);
        return InMemory();
    }
    fs::path movedTo;
    std::string moveError;
    if (!MoveAside(file, movedTo, moveError)) {
        Log(kLogTag, file.string() + " is damaged (" + first.reason + ") and could not be moved aside (" + moveError +
                         ")" + inMemory);
        return InMemory();
    }
    const std::string moved =
        "moved damaged " + file.string() + " aside to " + movedTo.string() + " (" + first.reason + ")";
    if (const Verdict fresh = impl->Connect(file.string(), false); fresh.health != Health::ok) {
        Log(kLogTag, moved + " but cannot start a fresh one (" + fresh.reason + ")" + inMemory);
        return InMemory();
    }
    Log(kLogTag, moved + "; starting with fresh preferences");
    impl->filePath = file;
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
        if (type != kIntValue || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
        // Storage is 64-bit; a value no int can hold (written by another tool) reads as absent.
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            result = static_cast<int>(value);
    });
    return result;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    impl_->Lookup(key, [&](int type, sqlite3_stmt* row) {
        if (type != kFloatValue) return;
        const int column = sqlite3_column_type(row, 1);
        if (column == SQLITE_NULL) {
            // SQLite stores a NaN as NULL, so a float row holding NULL was written as NaN.
            result = std::numeric_limits<float>::quiet_NaN();
        } else if (column == SQLITE_FLOAT) {
            const double value = sqlite3_column_double(row, 1);
            if (!std::isfinite(value) || std::fabs(value) <= std::numeric_limits<float>::max())
                result = static_cast<float>(value);
        }
    });
    return result;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    impl_->Lookup(key, [&](int type, sqlite3_stmt* row) {
        if (type == kStringValue && sqlite3_column_type(row, 1) == SQLITE_TEXT) result = ColumnText(row, 1);
    });
    return result;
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

const fs::path& PrefsStore::path() const { return impl_->filePath; }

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

void Prefs::SetInt(std::string_view key, int value) {
    PrefsStore* store = Bound();
    if (store && store->WriteInt(key, value)) Notify(key, std::to_string(value));
}

void Prefs::SetFloat(std::string_view key, float value) {
    PrefsStore* store = Bound();
    if (store && store->WriteFloat(key, value)) Notify(key, FloatText(value));
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore* store = Bound();
    if (store && store->WriteString(key, value)) Notify(key, value);
}

bool Prefs::HasKey(std::string_view key) {
    PrefsStore* store = Bound();
    return store && store->HasKey(key);
}

void Prefs::DeleteKey(std::string_view key) {
    PrefsStore* store = Bound();
    if (store && store->Remove(key)) Notify(key, {});
}

void Prefs::SetWriteObserver(WriteObserver observer) {
    auto& slot = Observer();
    std::lock_guard lock(slot.mutex);
    slot.observer = std::move(observer);
}

} // namespace engine
