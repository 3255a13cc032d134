/*
 * Reads lists and member objects from the design files so that callers get usable data even where
 * a file has none. The list readers convert item by item and return the caller's fallback when the
 * path is missing or yields no items. DesignMember copies nothing and returns a reference.
 */
#include "game/scenes/design_lists.h"

#include "game/data/design_data.h"

namespace game {

std::vector<std::int32_t> DesignInts(const std::string& fileName, const std::string& path,
                                     std::vector<std::int32_t> fallback, DesignRange range) {
    const DesignNode node = DesignNode::Root(fileName).At(path);
    if (!node.exists()) return fallback;
    std::vector<std::int32_t> values;
    for (const DesignNode& item : node.Items())
        values.push_back(item.Int(0, range));
    // An empty list also gives the fallback, so a file can't ask for no values.
    return values.empty() ? fallback : values;
}

std::vector<std::string> DesignStrings(const std::string& fileName, const std::string& path,
                                       std::vector<std::string> fallback) {
    const DesignNode node = DesignNode::Root(fileName).At(path);
    if (!node.exists()) return fallback;
    std::vector<std::string> values;
    for (const DesignNode& item : node.Items())
        values.push_back(item.String(""));
    return values.empty() ? fallback : values;
}

const nlohmann::json& DesignMember(const std::string& fileName, const std::string& key) {
    // Static, so the returned reference outlives the call.
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& data = DesignData(fileName);
    if (!data.is_object()) return empty;
    const auto it = data.find(key);
    return it != data.end() && it->is_object() ? *it : empty;
}

} // namespace game
