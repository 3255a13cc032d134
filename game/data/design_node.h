#pragma once
// DesignNode: one place inside a design file (assets/*.json), read with its type checked.
// A value of the wrong type, or a missing one where the file should have it, never throws:
// the reader logs one line naming the file, the path and what was expected, and the caller's
// documented default is used. Numbers are kept to the range the game can build. Members the
// file may leave out are read through Optional(), which takes the default without a word.
#include "engine/math/math_types.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The closed range a design number is kept to (values outside are clamped, with a log line).
struct DesignRange {
    double min;
    double max;
};

// Positions and sizes no map of the game comes near; beyond them physics loses precision.
inline constexpr DesignRange kDesignCoordinate{-20000.0, 20000.0};
// Counts and indices: anything larger cannot be built in a frame.
inline constexpr DesignRange kDesignCount{0.0, 1000.0};
// Colour channels.
inline constexpr DesignRange kDesignUnit{0.0, 1.0};
// Lists longer than this are cut (and logged): no design list of the game has more entries.
inline constexpr std::size_t kDesignMaxItems = 1000;

class DesignNode {
public:
    // The whole file (assets/<fileName>); an empty object when it is missing or malformed.
    static DesignNode Root(const std::string& fileName);
    // A node over a document the caller owns (it must outlive the node).
    DesignNode(const nlohmann::json* value, std::string file, std::string path);

    // The member `key` of an object; a missing node when this is not an object or lacks it.
    DesignNode operator[](std::string_view key) const;
    // A '/'-separated path of members ("testMap/halfWidth").
    DesignNode At(std::string_view path) const;
    // The elements of a list (none when missing; logged when present but not a list).
    std::vector<DesignNode> Items(std::size_t maxItems = kDesignMaxItems) const;

    bool exists() const { return value_ != nullptr; }
    bool isObject() const { return value_ && value_->is_object(); }
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }

    // The same place, read as a member the file may leave out (its absence is not logged).
    DesignNode Optional() const;

    // Typed reads: the value, or `fallback` when it is missing, of another type or not a
    // finite number (each logged, a missing optional member excepted).
    float Float(float fallback, DesignRange range = kDesignCoordinate) const;
    int Int(int fallback, DesignRange range = kDesignCount) const;
    bool Bool(bool fallback) const;
    std::string String(const std::string& fallback) const;

    // A list of three numbers, each kept to `range` ([x, y, z]; [r, g, b] with alpha 1).
    engine::Vector3 Vec3(engine::Vector3 fallback, DesignRange range = kDesignCoordinate) const;
    engine::Color Rgb(engine::Color fallback) const;

    // Shorthands for a member: node.Float("mass", 1200.f, {…}) reads node["mass"].
    float Float(std::string_view key, float fallback, DesignRange range = kDesignCoordinate) const {
        return (*this)[key].Float(fallback, range);
    }
    int Int(std::string_view key, int fallback, DesignRange range = kDesignCount) const {
        return (*this)[key].Int(fallback, range);
    }
    bool Bool(std::string_view key, bool fallback) const { return (*this)[key].Bool(fallback); }
    std::string String(std::string_view key, const std::string& fallback) const {
        return (*this)[key].String(fallback);
    }

    // Logs "<file>: <path>: <problem>" once per process (a scene built again does not repeat it).
    void Complain(const std::string& problem) const;

private:
    DesignNode Child(const nlohmann::json* value, std::string path) const;
    // False when the value is present; else logs a missing required member and returns true.
    bool Absent() const;
    std::string Found() const;

    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
    bool optional_ = false;
    bool fileUnreadable_ = false; // the whole file was missing or malformed (logged once already)
};

} // namespace game
