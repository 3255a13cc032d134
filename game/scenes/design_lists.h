#pragma once
// Lists and sub-documents of the design files, on top of DesignNode: the numbers and texts of a
// list member, each element checked, and a member object handed on whole.
#include "game/data/design_node.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

// The whole numbers of the list at `path` (each kept to `range`), or `fallback` when it is missing
// or not a list.
std::vector<std::int32_t> DesignInts(const std::string& fileName, const std::string& path,
                                     std::vector<std::int32_t> fallback, DesignRange range = kDesignCount);
// The texts of the list at `path`, or `fallback`.
std::vector<std::string> DesignStrings(const std::string& fileName, const std::string& path,
                                       std::vector<std::string> fallback);
// The member `key` of the file's top object, or an empty object; lives as long as the file is kept.
const nlohmann::json& DesignMember(const std::string& fileName, const std::string& key);

} // namespace game
