#pragma once
// The player's saved preferences: a small typed key-value database in the app's data folder,
// durable on every write, plus the static Prefs facade the game calls.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// What a stored key holds: missing, a value of one of the three kinds, or a row the game cannot
// read (an unknown type tag, or a value that does not fit its tag, written by another tool).
enum class PrefsValueKind { missing, intValue, floatValue, stringValue, unreadable };

// One open key-value database. Each key holds one int, float or string; reading a key as another
// type than it was written with gives the caller's default. No call throws.
class PrefsStore {
public:
    // Opens (or creates) dataDir/"prefs.sqlite3", creating dataDir if needed. A damaged or foreign
    // file is renamed to "prefs.sqlite3.broken-<UTC time>" (with its companions; nothing is ever
    // deleted) and a fresh one started. If the file cannot be used now (locked, no permission, a
    // folder in its place) the store lives in memory and a background thread retries the file;
    // once it opens, every value written meanwhile is copied into it. Never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);
    static std::unique_ptr<PrefsStore> OpenInMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Each setter is committed to disk before it returns; a failure is logged and leaves the old value.
    // A file another process holds locked is waited for only briefly, so a refused write never
    // stalls a frame; lastError() then says why.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    PrefsValueKind KindOf(std::string_view key) const;
    // The database file; empty while the store lives in memory.
    std::filesystem::path path() const;
    // Why the most recent refused write was refused (empty if none was).
    std::string lastError() const;
    // Called from the frame loop. Writes the background retry's log lines (held until now so that log
    // listeners only ever run on the game's thread) and returns a message for the player, handed out
    // once: progress is not being saved, or a damaged file was set aside (and where). Empty when
    // there is nothing (more) to tell.
    std::string TakePlayerNotice();

private:
    friend class Prefs;
    struct Impl;
    explicit PrefsStore(std::unique_ptr<Impl> impl);
    // The setters, reporting whether the write was committed (the facade tells its observer only then).
    bool WriteInt(std::string_view key, int value);
    bool WriteFloat(std::string_view key, float value);
    bool WriteString(std::string_view key, std::string_view value);
    bool Remove(std::string_view key);

    std::unique_ptr<Impl> impl_;
};

// The game's static facade over the store the running Engine opened. With no store bound, getters
// return the default and setters do nothing, so code under test runs without an engine.
class Prefs {
public:
    // The Engine binds its store (nullptr unbinds); the store is not owned.
    static void Bind(PrefsStore* store);
    static PrefsStore* Bound();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // The setters return whether the write was committed; LastWriteError() says why not.
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static PrefsValueKind KindOf(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static std::string LastWriteError();

    using WriteObserver = std::function<void(std::string_view key, std::string_view value)>;
    // Called after each committed Set/Delete through the facade with the key and the value as text
    // (ints in decimal, floats in their shortest exact form, a deletion as an empty value).
    // An empty function removes the observer.
    static void SetWriteObserver(WriteObserver observer);
};

} // namespace engine
