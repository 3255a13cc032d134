#pragma once
// Design-time data: the JSON files under assets/ that hold the numbers a designer tunes
// (times, prices, positions). Each file is read once per process and kept.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace game {

// The assets folder (HERODRIVE_ASSETS overrides the built-in path).
std::filesystem::path AssetsDir();
// The parsed file, or an empty object (logged once) when it is missing or malformed.
const nlohmann::json& DesignData(const std::string& fileName);

// A value at a '/'-separated path of the file, or the fallback.
template <class T> T DesignValue(const std::string& fileName, const std::string& path, T fallback) {
    const nlohmann::json* node = &DesignData(fileName);
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string key = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!node->is_object() || !node->contains(key)) return fallback;
        node = &(*node)[key];
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    try {
        return node->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

} // namespace game
