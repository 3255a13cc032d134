// Reading design files with their types checked: a wrong, missing or out-of-range value gives the
// documented default (or the nearest buildable value) and one log line naming file, path and
// what was expected; nothing throws, and no number outside an integer's range is converted.
#include "engine/base/log.h"
#include "game/data/design_node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::DesignNode;

// Collects the "[data]" lines said while it lives.
class DataLog {
public:
    // The listener captures `this`, so a DataLog must stay where it was built. A copy would carry
    // the same id_, and its destructor would unhook the original's listener.
    DataLog() {
        engine::SetLogQuiet(true);
        id_ = engine::AddLogListener([this](std::string_view tag, std::string_view message) {
            // The message arrives as a view, so its text is copied into a string that is still
            // valid after the log call returns.
            if (tag == "data") lines.emplace_back(message);
        });
    }
    // Unhooks before `lines` is destroyed, because the callback appends to it and a later message
    // would reach a dead object.
    ~DataLog() {
        engine::RemoveLogListener(id_);
        engine::SetLogQuiet(false);
    }
    std::vector<std::string> lines;

private:
    int id_ = 0;
};

// A vehicle entry of traffic.json with one member replaced by `value` (JSON text).
nlohmann::json VehicleWith(const std::string& member, const std::string& value) {
    // Each member starts with a value of the right type, so a log line can come from the replaced
    // member alone. `value` is parsed as JSON, so a text brings its own quotes: "\"heavy\"" is a
    // string, "null" is not.
    nlohmann::json doc = nlohmann::json::parse(
        R"({"vehicles": [{"look": 0, "mass": 1150, "speed": 150, "siren": false, "name": "Van"}]})");
    doc["vehicles"][0][member] = nlohmann::json::parse(value);
    return doc;
}

TEST(DesignNode, WrongTypesGiveTheDefaultAndOneLineNamingFilePathAndExpectation) {
    const struct {
        const char* member;
        const char* value;
        const char* expected; // part of the log line
    } cases[] = {
        {"mass", "null", "expected a number"},      {"mass", "\"heavy\"", "expected a number"},
        {"mass", "[1, 2]", "expected a number"},    {"siren", "0", "expected true or false"},
        {"look", "2.5", "expected a whole number"}, {"look", "true", "expected a whole number"},
        {"name", "7", "expected a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value);
        const nlohmann::json doc = VehicleWith(c.member, c.value);
        // The node is given the document by pointer, so `doc` is declared first and outlives it
        // within the iteration.
        const DesignNode v = DesignNode(&doc, "traffic.json", "")["vehicles"].Items().at(0);
        // Collecting starts after the walk to the entry and afresh for each case, so lines[0]
        // belongs to one of the four reads below.
        DataLog log;
        // Each default differs from the stored value (1200 and 1150, true and false, 3 and 0,
        // "Car" and "Van"), so the result tells which was used. The siren case stores 0, which a
        // loose read would turn into false; true proves it was refused.
        EXPECT_FLOAT_EQ(v.Float("mass", 1200.f, {50.0, 50000.0}), std::string(c.member) == "mass" ? 1200.f : 1150.f);
        EXPECT_EQ(v.Bool("siren", true), std::string(c.member) == "siren" ? true : false);
        EXPECT_EQ(v.Int("look", 3, {0.0, 63.0}), std::string(c.member) == "look" ? 3 : 0);
        EXPECT_EQ(v.String("name", "Car"), std::string(c.member) == "name" ? "Car" : "Van");
        ASSERT_EQ(log.lines.size(), 1u) << testing::PrintToString(log.lines);
        const std::string& line = log.lines[0];
        EXPECT_NE(line.find("traffic.json: vehicles/0/" + std::string(c.member) + ": "), std::string::npos) << line;
        EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
}

TEST(DesignNode, NumbersOutsideTheirRangeAreClampedWithoutUndefinedConversions) {
    // The values probe the edges of conversion. 1e30 fits no int, so it has to be compared with
    // the range as a floating-point number before it is converted. 18446744073709551615 is the
    // largest unsigned 64-bit value; read as signed it would be -1 and give 0 instead of 40.
    const struct {
        const char* value;
        int asCount;       // read with Int(8, {0, 40})
        float asHalfWidth; // read with Float(440, {60, 480})
    } cases[] = {
        {"1e30", 40, 480.f},
        {"-1e30", 0, 60.f},
        {"3e6", 40, 480.f},
        {"18446744073709551615", 40, 480.f},
        {"-9223372036854775808", 0, 60.f},
        {"100", 40, 100.f},
        {"2.0", 2, 60.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The last argument turns parse exceptions off, so bad text gives a discarded value, which
        // the next line catches.
        const nlohmann::json doc = nlohmann::json::parse(std::string("{\"n\": ") + c.value + "}", nullptr, false);
        ASSERT_FALSE(doc.is_discarded());
        const DesignNode root(&doc, "maps.json", "");
        DataLog log;
        EXPECT_EQ(root.Int("n", 8, {0.0, 40.0}), c.asCount);
        EXPECT_FLOAT_EQ(root.Float("n", 440.f, {60.0, 480.0}), c.asHalfWidth);
        // Presence is enough here: 100 breaks just the count's range and 2.0 just the width's,
        // while the other five values break both.
        EXPECT_FALSE(log.lines.empty()) << "each case is out of one of the two ranges";
    }
}

TEST(DesignNode, MissingMembersAreNamedUnlessOptionalAndWrongShapesReadAsEmpty) {
    const nlohmann::json doc = nlohmann::json::parse(R"({"levels": {"not": "a list"}, "base": 5})");
    const DesignNode root(&doc, "levels.json", "");
    DataLog log;
    EXPECT_TRUE(root["levels"].Items().empty());
    // The line names `base`, the node with the wrong shape, and not the member asked of it.
    EXPECT_FLOAT_EQ(root["base"].Float("groundSize", 900.f), 900.f);
    EXPECT_FLOAT_EQ(root.Float("levelTime", 60.f), 60.f);
    // `gap` is missing as `levelTime` is, but Optional() keeps it out of the log, so the list
    // below has no line for it.
    EXPECT_FLOAT_EQ(root["gap"].Optional().Float(0.f), 0.f);
    // `base` is reported a second time because another shape was expected of it; saying a problem
    // once does not silence the whole path.
    EXPECT_EQ(root["base"].Vec3(engine::Vector3(1.f, 2.f, 3.f)), engine::Vector3(1.f, 2.f, 3.f));
    const std::vector<std::string> expected = {
        "levels.json: levels: expected a list, found an object; reading it as empty",
        "levels.json: base: expected an object, found number 5; its members take their defaults",
        "levels.json: levelTime: missing; using the default",
        "levels.json: base: expected a list of three numbers, found number 5; using the default",
    };
    // Comparing whole vectors also checks the order and that no extra line was said.
    EXPECT_EQ(log.lines, expected);
}

TEST(DesignNode, TheSameProblemIsSaidOncePerProcessAndLongListsAreCut) {
    // Said lines are remembered for the whole process, so this file name is one that no other test
    // here uses; a line said earlier would be missing from the count.
    nlohmann::json doc = nlohmann::json::parse(R"({"mass": null, "cones": []})");
    for (int i = 0; i < 30; ++i)
        doc["cones"].push_back({{"x", i}, {"z", 0}});
    const DesignNode root(&doc, "once.json", "");
    DataLog log;
    // Five reads of the same null add one line, and the cut list below adds the second.
    for (int i = 0; i < 5; ++i)
        root.Float("mass", 1.f);
    EXPECT_EQ(root["cones"].Items(10).size(), 10u);
    ASSERT_EQ(log.lines.size(), 2u) << testing::PrintToString(log.lines);
    EXPECT_EQ(log.lines[1], "once.json: cones: the list has 30 entries, more than the 10 the game builds; the rest "
                            "are left out");
}

} // namespace
