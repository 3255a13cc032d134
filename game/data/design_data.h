#pragma once
// Design-time data: the JSON files under assets/ that hold the numbers a designer tunes
// (times, prices, positions). Each file is read once per process and kept. Read values through
// DesignNode (design_node.h), which checks their types; DesignValue is its one-line form.
#include "game/data/design_node.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <type_traits>

namespace game {

// The assets folder (HERODRIVE_ASSETS overrides the built-in path).
std::filesystem::path AssetsDir();
// The parsed file, or an empty object (logged once) when it is missing or malformed.
const nlohmann::json& DesignData(const std::string& fileName);
// False when the file was missing or malformed (its values read as their defaults).
bool DesignDataReadable(const std::string& fileName);
// Drops every kept file so the next read loads it again (after a designer edit, or a tool that
// swaps the assets folder). Only between scene builds: nodes and references into the files end.
void ForgetDesignData();

// The value at a '/'-separated path of the file, type-checked, or the fallback (see DesignNode).
template <class T> T DesignValue(const std::string& fileName, const std::string& path, T fallback) {
    const DesignNode node = DesignNode::Root(fileName).At(path);
    if constexpr (std::is_same_v<T, bool>)
        return node.Bool(fallback);
    else if constexpr (std::is_integral_v<T>)
        return static_cast<T>(node.Int(static_cast<int>(fallback), kDesignCount));
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<T>(node.Float(static_cast<float>(fallback), kDesignCoordinate));
    else
        return node.String(fallback);
}
// The same for a number kept to `range`.
template <class T> T DesignValue(const std::string& fileName, const std::string& path, T fallback, DesignRange range) {
    const DesignNode node = DesignNode::Root(fileName).At(path);
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(node.Int(static_cast<int>(fallback), range));
    else
        return static_cast<T>(node.Float(static_cast<float>(fallback), range));
}

} // namespace game
