// README.md's table of the names a script taps or reads is the game's own listing
// (`herodrive --headless --list-elements`), word for word: a renamed, added or removed element
// shows here until scripts/readme-elements is run.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at each newline and keeps blank lines in the middle, but a final newline adds no empty
// entry: "a\n\nb\n" gives "a", "" and "b", and an empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// A file that cannot be opened reads as an empty string, the same as an empty file, so callers
// need another sign of failure: ReadmeSection's `found`, or the exit status in Listing.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines between the README's element markers; empty with `found` false when a marker is missing.
std::vector<std::string> ReadmeSection(bool& found) {
    const std::vector<std::string> lines = Lines(ReadFile(std::filesystem::path(HERODRIVE_SOURCE_DIR) / "README.md"));
    std::vector<std::string> section;
    bool inside = false;
    found = false;
    for (const std::string& line : lines) {
        // The end marker is tested before the line is stored and the begin marker after, so
        // neither marker lands in the section. An end marker ahead of the begin marker is passed
        // over, and a marker counts only when it is the whole line, with no spaces around it.
        if (line == "<!-- elements:end -->" && inside) {
            found = true;
            return section;
        }
        if (inside) section.push_back(line);
        if (line == "<!-- elements:begin -->") inside = true;
    }
    // Lines gathered after a begin marker that is never closed are dropped here, with `found`
    // still false.
    return {};
}

// One run of the listing: its exit status, its standard output as lines and its standard error as
// one text.
struct Listing {
    int status = -1;
    std::vector<std::string> table;
    std::string log;
};

// `args` goes into the shell command unquoted, so an empty string adds no argument.
Listing List(const std::string& args) {
    testing_support::TempDir dir;
    const auto log = dir.path() / "log";
    const auto table = dir.path() / "table";
    // The two streams go to separate files, so a log line can never be taken for a table row.
    const auto r = testing_support::RunCommand("(\"" HERODRIVE_APP_PATH "\" --headless --list-elements " + args +
                                               " >\"" + table.string() + "\" 2>\"" + log.string() + "\")");
    // Both files are read while `dir` still exists; it is destroyed only after the result is
    // built.
    return {r.status, Lines(ReadFile(table)), ReadFile(log)};
}

TEST(ReadmeElements, TheReadmeTableIsTheGamesOwnListing) {
    bool found = false;
    const std::vector<std::string> readme = ReadmeSection(found);
    ASSERT_TRUE(found) << "expected README.md to hold the lines <!-- elements:begin --> and <!-- elements:end -->";
    const Listing listing = List("");
    ASSERT_EQ(listing.status, 0) << "expected the listing to succeed:\n" << listing.log;
    // Runs to the longer of the two, so surplus rows on either side fail too: with 10 README lines
    // and 12 from the game, i = 10 compares "(nothing)" with a real row. It stops at the first
    // difference, because one inserted row shifts all those after it.
    for (std::size_t i = 0; i < std::max(readme.size(), listing.table.size()); ++i) {
        const std::string want = i < listing.table.size() ? listing.table[i] : "(nothing)";
        const std::string have = i < readme.size() ? readme[i] : "(nothing)";
        ASSERT_EQ(have, want) << "README.md's element table is stale at its line " << i + 1
                              << ": run scripts/readme-elements (expected the game's line, found README's)";
    }
}

TEST(ReadmeElements, OneSceneListsItsPagesAndPopupsWithTheirNames) {
    const Listing listing = List("MenuScene");
    ASSERT_EQ(listing.status, 0) << listing.log;
    std::string text;
    for (const std::string& line : listing.table)
        text += line + "\n";
    // The menu's own buttons show at once; the settings page waits for its button, its buttons listed under it.
    EXPECT_NE(text.find("| `MenuScene` | `menuPage` | `PlayBtn`"), std::string::npos) << text;
    const auto settings = text.find("| `settingsPage` (hidden at first) | ");
    ASSERT_NE(settings, std::string::npos) << text;
    // Cuts out the rest of this one table row. The newline is sure to be found, since the loop
    // above ended every line with one.
    const std::string row = text.substr(settings, text.find('\n', settings) - settings);
    for (const char* button : {"`SoundBtn`", "`MoreGamesBtn`", "`CloseBtn`"})
        EXPECT_NE(row.find(button), std::string::npos) << "expected " << button << " on the settings page: " << row;
    EXPECT_EQ(row.find("`PlayBtn`"), std::string::npos) << "expected the menu's buttons on the menu page: " << row;
    // Only the one scene, and none of the hub's popups (they belong to every scene).
    EXPECT_EQ(text.find("`ModeSelection`"), std::string::npos) << text;
    EXPECT_EQ(text.find("menuAdPopup"), std::string::npos) << text;
}

TEST(ReadmeElements, AnUnknownSceneOrAWindowedRunIsRefusedWithTheReason) {
    const Listing unknown = List("NoSuchScene");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.log.find("there is no scene named 'NoSuchScene'; scenes: Splash Boot MenuScene"),
              std::string::npos)
        << unknown.log;
    EXPECT_TRUE(unknown.table.empty()) << "expected no table for an unknown scene";
    // Run directly rather than through List, which puts --headless into every command.
    const auto windowed = testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --list-elements");
    EXPECT_EQ(windowed.status, 2);
    EXPECT_NE(windowed.output.find("--list-elements goes with --headless"), std::string::npos) << windowed.output;
}

} // namespace
