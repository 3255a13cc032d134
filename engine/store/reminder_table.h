#pragma once
// ReminderTable: the local-notifications package's pending reminders in their own table of the
// store's database file (prefs.sqlite3), written as a whole in one transaction, and a small
// state table for what was handed to the desktop. Its own connection, so the key-value writes
// and their observers stay apart.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace engine {

// One stored reminder.
struct StoredReminder {
    std::int64_t fireAtMs = 0; // wall clock, milliseconds since 1970
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

class ReminderTable {
public:
    // Opens the tables in `databaseFile` (creating them); nullptr (logged) when that fails.
    static std::unique_ptr<ReminderTable> Open(const std::filesystem::path& databaseFile);
    ~ReminderTable();
    ReminderTable(const ReminderTable&) = delete;
    ReminderTable& operator=(const ReminderTable&) = delete;

    // Every stored reminder, earliest first.
    std::vector<StoredReminder> Load();
    // Replaces the stored reminders with `reminders`; false (logged) when nothing changed.
    bool Replace(const std::vector<StoredReminder>& reminders);
    std::string GetState(const std::string& key);
    void SetState(const std::string& key, const std::string& value);

private:
    explicit ReminderTable(sqlite3* db) : db_(db) {}
    bool Exec(const char* sql);
    sqlite3* db_;
};

} // namespace engine
