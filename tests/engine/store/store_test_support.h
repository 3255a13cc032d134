#pragma once
// Helpers for the store tests: a fresh temp folder per test, a capture of "[store]" log lines, and raw
// SQLite access for preparing and inspecting files behind the store's back.
#include "engine/base/log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine::storetest {

namespace fs = std::filesystem;

// A new, empty folder under the system temp directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "herodrive-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    fs::path file() const { return path_ / "prefs.sqlite3"; }

private:
    fs::path path_;
};

// Collects every "[store]" line while alive and keeps log output off stderr.
class StoreLogCapture {
public:
    StoreLogCapture() {
        SetLogQuiet(true);
        id_ = AddLogListener([this](std::string_view tag, std::string_view message) {
            if (tag != "store") return;
            std::lock_guard lock(mutex_);
            lines_.emplace_back(message);
        });
    }
    ~StoreLogCapture() {
        RemoveLogListener(id_);
        SetLogQuiet(false);
    }
    StoreLogCapture(const StoreLogCapture&) = delete;
    StoreLogCapture& operator=(const StoreLogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

// A plain SQLite connection to a file; failures are reported as test failures.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
    ~RawDb() { sqlite3_close_v2(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : sqlite3_errmsg(db_));
        sqlite3_free(error);
    }

    // The first column of every row, one per line.
    std::string QueryText(const std::string& sql) {
        std::string out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!out.empty()) out += '\n';
            if (const auto* text = sqlite3_column_text(stmt, 0)) out += reinterpret_cast<const char*>(text);
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in dir whose names start with prefix.
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, std::string_view prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

} // namespace engine::storetest
