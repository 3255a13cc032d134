#include "game/data/design_data.h"

#include "engine/base/log.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

namespace game {

std::filesystem::path AssetsDir() {
    if (const char* dir = std::getenv("HERODRIVE_ASSETS"); dir && *dir) return dir;
    return HERODRIVE_ASSETS_DIR;
}

const nlohmann::json& DesignData(const std::string& fileName) {
    // Scene preparation may read these on the loading worker, so guard the cache.
    static std::mutex mutex;
    static std::map<std::string, nlohmann::json> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(fileName); it != cache.end()) return it->second;
    nlohmann::json data = nlohmann::json::object();
    std::ifstream in(AssetsDir() / fileName);
    if (!in) {
        engine::Log("data", "missing design data " + fileName);
    } else {
        data = nlohmann::json::parse(in, nullptr, false);
        if (data.is_discarded() || !data.is_object()) {
            engine::Log("data", "malformed design data " + fileName);
            data = nlohmann::json::object();
        }
    }
    return cache.emplace(fileName, std::move(data)).first->second;
}

} // namespace game
