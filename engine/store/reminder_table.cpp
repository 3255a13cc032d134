/*
 * Keeps a list of reminders and a small key-value state in two SQLite tables, reached through one
 * connection that the object owns. Open hands out an object only once both tables exist, so the
 * other methods can count on them. Replace rewrites the whole list in one transaction, and Load
 * reads it back in firing order. The state calls are single statements outside that transaction.
 */
#include "engine/store/reminder_table.h"

#include "engine/base/log.h"

#include <sqlite3.h>

namespace engine {

namespace {
// How long a call may block, in milliseconds, while another connection holds the file's lock.
constexpr int kBusyTimeoutMs = 2000;

// Finalizes its statement on scope exit. A failed prepare leaves stmt null, so callers test it
// before stepping.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    void Text(int index, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so value need not outlive the call. An
        // empty string binds as empty text, not NULL, which the NOT NULL columns accept.
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    std::string Column(int index) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, index));
        // The byte count is asked for after the text, since fetching the text may convert the
        // value. NULL reads as an empty string.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, index))) : std::string();
    }
};
} // namespace

std::unique_ptr<ReminderTable> ReminderTable::Open(const std::filesystem::path& databaseFile) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(databaseFile.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log("notify", std::string("could not open the reminder table: ") + (db ? sqlite3_errmsg(db) : "no memory"));
        // A failed open can still hand back a handle, which has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // From here the table owns the connection, so the early return below closes it too.
    std::unique_ptr<ReminderTable> table(new ReminderTable(db));
    if (!table->Exec("CREATE TABLE IF NOT EXISTS reminders (fire_at_ms INTEGER NOT NULL, seq INTEGER NOT NULL, "
                     "title TEXT NOT NULL, body TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL, "
                     "custom_data TEXT NOT NULL)") ||
        !table->Exec("CREATE TABLE IF NOT EXISTS reminder_state (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"))
        return nullptr;
    return table;
}

ReminderTable::~ReminderTable() { sqlite3_close(db_); }

bool ReminderTable::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log("notify", std::string("reminder table: ") + (message ? message : sqlite3_errmsg(db_)));
    sqlite3_free(message);
    return false;
}

std::vector<StoredReminder> ReminderTable::Load() {
    std::vector<StoredReminder> out;
    Statement q(db_, "SELECT fire_at_ms, title, body, small_icon, large_icon, custom_data FROM reminders "
                     "ORDER BY fire_at_ms, seq");
    while (q.stmt && sqlite3_step(q.stmt) == SQLITE_ROW)
        out.push_back(
            {sqlite3_column_int64(q.stmt, 0), q.Column(1), q.Column(2), q.Column(3), q.Column(4), q.Column(5)});
    return out;
}

bool ReminderTable::Replace(const std::vector<StoredReminder>& reminders) {
    // Takes the write lock up front, so a competing writer makes this fail before anything is
    // deleted.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool ok = Exec("DELETE FROM reminders");
    {
        // The inner scope finalizes the insert before the transaction is ended.
        Statement insert(db_, "INSERT INTO reminders VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        ok = ok && insert.stmt;
        for (std::size_t i = 0; ok && i < reminders.size(); ++i) {
            const StoredReminder& r = reminders[i];
            sqlite3_bind_int64(insert.stmt, 1, r.fireAtMs);
            // The list position breaks ties: two reminders due at the same millisecond get, say, 0
            // and 1, and Load returns them in that order.
            sqlite3_bind_int64(insert.stmt, 2, static_cast<sqlite3_int64>(i));
            insert.Text(3, r.title);
            insert.Text(4, r.text);
            insert.Text(5, r.smallIcon);
            insert.Text(6, r.largeIcon);
            insert.Text(7, r.customData);
            ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
            // A stepped statement must be reset before it can be bound and run for the next row.
            sqlite3_reset(insert.stmt);
        }
    }
    if (ok && Exec("COMMIT")) return true;
    Log("notify", std::string("could not store the reminders: ") + sqlite3_errmsg(db_));
    // A failed COMMIT can leave the transaction open, which would make the next BEGIN fail.
    // Rolling back also restores the deleted rows.
    Exec("ROLLBACK");
    return false;
}

// A missing key and a failed query both read as an empty string.
std::string ReminderTable::GetState(const std::string& key) {
    Statement q(db_, "SELECT value FROM reminder_state WHERE key = ?1");
    if (!q.stmt) return {};
    q.Text(1, key);
    return sqlite3_step(q.stmt) == SQLITE_ROW ? q.Column(0) : std::string();
}

void ReminderTable::SetState(const std::string& key, const std::string& value) {
    // An empty value removes the row, which GetState reads back as empty anyway. Only the insert
    // has a second parameter, hence the conditional bind below.
    Statement q(db_, value.empty() ? "DELETE FROM reminder_state WHERE key = ?1"
                                   : "INSERT INTO reminder_state VALUES (?1, ?2) "
                                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (!q.stmt) return;
    q.Text(1, key);
    if (!value.empty()) q.Text(2, value);
    if (sqlite3_step(q.stmt) != SQLITE_DONE) Log("notify", std::string("reminder state: ") + sqlite3_errmsg(db_));
}

} // namespace engine
