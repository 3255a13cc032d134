#pragma once
// The player's saved preferences: a small typed key-value database in the app's data folder,
// durable on every write, plus the static Prefs facade the game calls.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One open key-value database. Each key holds one int, float or string; reading a key as another
// type than it was written with gives the caller's default. No call throws.
class PrefsStore {
public:
    // Opens (or creates) dataDir/"prefs.sqlite3", creating dataDir if needed. A damaged or foreign
    // file is renamed to "prefs.sqlite3.broken-<UTC time>" and a fresh one started; if no file can
    // be used at all, the store lives in memory. Never returns null.
    static std::unique_ptr<PrefsStore> Open(const std::filesystem::path& dataDir);
    static std::unique_ptr<PrefsStore> OpenInMemory();
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // Each setter is committed to disk before it returns; a failure is logged and leaves the old value.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // The database file; empty for an in-memory store.
    const std::filesystem::path& path() const;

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
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    using WriteObserver = std::function<void(std::string_view key, std::string_view value)>;
    // Called after each committed Set/Delete through the facade with the key and the value as text
    // (ints in decimal, floats in their shortest exact form, a deletion as an empty value).
    // An empty function removes the observer.
    static void SetWriteObserver(WriteObserver observer);
};

} // namespace engine
