/*
 * Loads design files on first use and keeps the parsed results in one process-wide cache.
 * DesignData and DesignDataReadable both go through Load, so either may be called first and the
 * file is still read once.
 */
#include "game/data/design_data.h"

#include "engine/base/log.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

namespace game {

namespace {
struct DesignFile {
    nlohmann::json data;
    bool readable = false;
};
// Scene preparation may read these on the loading worker, so the cache is guarded. Entries are
// never moved once made (std::map), so references handed out stay valid until ForgetDesignData.
struct DesignCache {
    std::mutex mutex;
    std::map<std::string, DesignFile> files;
};
DesignCache& Cache() {
    static DesignCache cache;
    return cache;
}

const DesignFile& Load(const std::string& fileName) {
    DesignCache& cache = Cache();
    // Held through the read and the parse, so two threads asking for the same file cannot both
    // load it.
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.files.find(fileName); it != cache.files.end()) return it->second;
    DesignFile file{nlohmann::json::object(), false};
    std::ifstream in(AssetsDir() / fileName);
    if (!in) {
        engine::Log("data", "missing design data " + fileName + "; its values take their defaults");
    } else {
        // The false turns parse exceptions off: bad text comes back as a discarded value, which is
        // tested next.
        nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object())
            engine::Log("data", "malformed design data " + fileName +
                                    " (expected a JSON object); its values take "
                                    "their defaults");
        else
            file = {std::move(parsed), true};
    }
    // Failures are kept too, so a missing file is logged once and not tried again until
    // ForgetDesignData.
    return cache.files.emplace(fileName, std::move(file)).first->second;
}
} // namespace

std::filesystem::path AssetsDir() {
    // An empty variable counts as unset.
    if (const char* dir = std::getenv("HERODRIVE_ASSETS"); dir && *dir) return dir;
    return HERODRIVE_ASSETS_DIR;
}

const nlohmann::json& DesignData(const std::string& fileName) { return Load(fileName).data; }

bool DesignDataReadable(const std::string& fileName) { return Load(fileName).readable; }

void ForgetDesignData() {
    DesignCache& cache = Cache();
    std::lock_guard lock(cache.mutex);
    cache.files.clear();
}

} // namespace game
