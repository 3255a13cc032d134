/*
 * Reads typed values out of a parsed design file and falls back to defaults instead of throwing.
 * Navigation through operator[], At and Items yields light nodes that point into the document and
 * carry their path along for messages. A missing place travels on as a null value_, and it is the
 * final typed read, through Absent, that reports it. Problems end in Complain, which filters out
 * repeats.
 */
#include "game/data/design_node.h"

#include "engine/base/log.h"
#include "game/data/design_data.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>

namespace game {

namespace {
// Shortest form of a number for messages ("1e+30", "440", "0.5").
std::string Number(double v) {
    // Six significant digits hide float noise: 0.1f widened to double still prints as 0.1.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

std::string RangeText(DesignRange r) { return Number(r.min) + " … " + Number(r.max); }
} // namespace

// The value is never null here, because a failed file yields an empty object. The flag keeps each
// member of such a file from being logged as missing as well.
DesignNode DesignNode::Root(const std::string& fileName) {
    DesignNode root(&DesignData(fileName), fileName, "");
    root.fileUnreadable_ = !DesignDataReadable(fileName);
    return root;
}

DesignNode::DesignNode(const nlohmann::json* value, std::string file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

// Both flags pass down, so everything below an optional node is optional too.
DesignNode DesignNode::Child(const nlohmann::json* value, std::string path) const {
    DesignNode child(value, file_, std::move(path));
    child.optional_ = optional_;
    child.fileUnreadable_ = fileUnreadable_;
    return child;
}

DesignNode DesignNode::operator[](std::string_view key) const {
    std::string path = path_.empty() ? std::string(key) : path_ + "/" + std::string(key);
    if (!value_ || !value_->is_object()) {
        // No complaint here: the parent is itself missing, and the typed read on the child reports
        // the full path once.
        if (!value_) return Child(nullptr, std::move(path));
        Complain("expected an object, found " + Found() + "; its members take their defaults");
        return Child(nullptr, std::move(path)).Optional(); // said once for all of its members
    }
    const auto it = value_->find(key);
    // The pointer refers into the document itself, so the node is valid only while that document
    // stays in place.
    return Child(it == value_->end() ? nullptr : &*it, std::move(path));
}

// An empty path returns this node. For "testMap/halfWidth" the first pass takes "testMap" and
// drops 8 characters, and the second takes "halfWidth" and stops because no slash is left.
DesignNode DesignNode::At(std::string_view path) const {
    DesignNode node = *this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        node = node[path.substr(0, slash)];
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return node;
}

// An overlong list is cut, not refused: the first maxItems entries are kept. Each entry gets its
// index as the last path part, so messages can name it.
std::vector<DesignNode> DesignNode::Items(std::size_t maxItems) const {
    std::vector<DesignNode> items;
    if (Absent()) return items;
    if (!value_->is_array()) {
        Complain("expected a list, found " + Found() + "; reading it as empty");
        return items;
    }
    std::size_t count = value_->size();
    if (count > maxItems) {
        Complain("the list has " + std::to_string(count) + " entries, more than the " + std::to_string(maxItems) +
                 " the game builds; the rest are left out");
        count = maxItems;
    }
    items.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(Child(&(*value_)[i], path_ + "/" + std::to_string(i)));
    return items;
}

DesignNode DesignNode::Optional() const {
    DesignNode node = *this;
    node.optional_ = true;
    return node;
}

// A wrong type gives the fallback, but a number out of range gives the nearest bound: with the
// default range, 30000 reads as 20000. The fallback itself is not checked against the range.
float DesignNode::Float(float fallback, DesignRange range) const {
    if (Absent()) return fallback;
    if (!value_->is_number()) {
        Complain("expected a number in " + RangeText(range) + ", found " + Found() + "; using " + Number(fallback));
        return fallback;
    }
    const double v = value_->get<double>();
    // Must come before the range test, since NaN compares false with both bounds and would pass
    // it.
    if (!std::isfinite(v)) {
        Complain("expected a finite number, found " + Found() + "; using " + Number(fallback));
        return fallback;
    }
    if (v < range.min || v > range.max) {
        const double kept = v < range.min ? range.min : range.max;
        Complain(Number(v) + " is outside " + RangeText(range) + "; using " + Number(kept));
        return static_cast<float>(kept);
    }
    return static_cast<float>(v);
}

// Accepts 3 and 3.0 but not 3.5, which takes the fallback instead of being rounded. With the
// default range, 1500 reads as 1000 and -2 as 0.
int DesignNode::Int(int fallback, DesignRange range) const {
    if (Absent()) return fallback;
    // The check happens in double, so no out-of-range value is ever converted to int.
    const bool whole =
        value_->is_number_integer() || (value_->is_number_float() && std::isfinite(value_->get<double>()) &&
                                        std::floor(value_->get<double>()) == value_->get<double>());
    if (!whole) {
        Complain("expected a whole number in " + RangeText(range) + ", found " + Found() + "; using " +
                 std::to_string(fallback));
        return fallback;
    }
    // Unsigned is tested first because is_number_integer is true for it as well; read as signed, a
    // huge value could turn negative and be kept to the wrong bound.
    const double v = value_->is_number_unsigned()  ? static_cast<double>(value_->get<std::uint64_t>())
                     : value_->is_number_integer() ? static_cast<double>(value_->get<std::int64_t>())
                                                   : value_->get<double>();
    if (v < range.min || v > range.max) {
        const double kept = v < range.min ? range.min : range.max;
        Complain(Number(v) + " is outside " + RangeText(range) + "; using " + Number(kept));
        return static_cast<int>(kept);
    }
    return static_cast<int>(v);
}

// Nothing is converted: 0, 1 and "true" in quotes count as wrong types.
bool DesignNode::Bool(bool fallback) const {
    if (Absent()) return fallback;
    if (!value_->is_boolean()) {
        Complain(std::string("expected true or false, found ") + Found() + "; using " + (fallback ? "true" : "false"));
        return fallback;
    }
    return value_->get<bool>();
}

std::string DesignNode::String(const std::string& fallback) const {
    if (Absent()) return fallback;
    if (!value_->is_string()) {
        Complain("expected a text, found " + Found() + "; using \"" + fallback + "\"");
        return fallback;
    }
    return value_->get<std::string>();
}

// A list of the wrong shape gives the whole fallback, while a bad entry replaces only its own
// component: [1, "a", 3] reads as 1, fallback.y, 3.
engine::Vector3 DesignNode::Vec3(engine::Vector3 fallback, DesignRange range) const {
    if (Absent()) return fallback;
    if (!value_->is_array() || value_->size() != 3) {
        Complain("expected a list of three numbers, found " + Found() + "; using the default");
        return fallback;
    }
    const std::vector<DesignNode> v = Items(3);
    return {v[0].Float(fallback.x, range), v[1].Float(fallback.y, range), v[2].Float(fallback.z, range)};
}

// Channels run from 0 to 1, so 255 is kept to 1. The fallback's alpha is not used; the result is
// opaque either way.
engine::Color DesignNode::Rgb(engine::Color fallback) const {
    const engine::Vector3 c = Vec3(engine::Vector3(fallback.r, fallback.g, fallback.b), kDesignUnit);
    return {c.x, c.y, c.z, 1.f};
}

// Typed reads call this first, because they dereference value_ once it returns false. A JSON null
// is present, not absent, so it is reported as a wrong type even on an optional node.
bool DesignNode::Absent() const {
    if (value_) return false;
    if (!optional_ && !fileUnreadable_) Complain("missing; using the default");
    return true;
}

std::string DesignNode::Found() const {
    if (!value_) return "nothing";
    if (value_->is_array()) return "a list of " + std::to_string(value_->size());
    if (value_->is_object()) return "an object";
    if (value_->is_null()) return "null";
    std::string text = value_->dump();
    // 37 characters plus the dots keep the quoted value to 40.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(value_->type_name()) + " " + text;
}

void DesignNode::Complain(const std::string& problem) const {
    // One line per place and problem: a scene built again, or a template drawn again, is quiet.
    static std::mutex mutex;
    // Shared by all nodes and keyed on the full line, so a different problem at the same place is
    // still logged.
    static std::set<std::string> said;
    const std::string line = file_ + ": " + (path_.empty() ? std::string("(top)") : path_) + ": " + problem;
    {
        // The lock covers only the set and is released before the line is logged.
        std::lock_guard lock(mutex);
        if (said.size() > 4096) said.clear(); // bounded: a long fuzzing run may say many things
        if (!said.insert(line).second) return;
    }
    engine::Log("data", line);
}

} // namespace game
