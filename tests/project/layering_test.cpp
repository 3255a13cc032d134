// The layers of the house, checked on every build: which folder may include which. Each broken
// rule is reported as "file:line: [rule] what was included and why it may not be".
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

// Reads the source tree into memory, extracts the include directives and checks them against the
// layer rules, returning one message for each breach. CheckLayers works on plain path and text
// pairs, so the same code judges the real tree from ReadTree and the small made-up trees in the
// tests below. It makes two passes: the first applies the rules that need just one include and
// collects a graph of folders, the second searches that graph for cycles. Paths are relative to
// the repository and use forward slashes, as the prefix checks depend on it.
struct SourceFile {
    std::string path; // relative to the repository, e.g. "game/driving/play/in_game_manager.cpp"
    std::string text;
};

// One directive with the place it was found, kept whole so that a cycle found later can still be
// reported at a real file and line.
struct Include {
    std::string file;
    // Counted from 1, as editors do.
    int line = 0;
    std::string target; // as written between the quotes or brackets
    bool angled = false;
};

// The folders whose code ships in the app; tests and benches may look behind the wall.
const std::vector<std::string> kShippingRoots = {"engine/", "game/", "app/", "tooling/"};

// Each outside library may be included from one folder only.
struct LibraryHome {
    std::string library;
    // Searched in the include target without its brackets. The patterns are anchored at the start,
    // so a library name deeper in a path does not match.
    std::regex header;
    // Ends in a slash, so that a sibling folder whose name merely begins the same way does not
    // count as the home.
    std::string folder;
};
// Built on the first call and shared afterwards, so the regular expressions are compiled once and
// not for every include.
const std::vector<LibraryHome>& LibraryHomes() {
    static const std::vector<LibraryHome> homes = {
        {"SDL", std::regex(R"(^(SDL2/)?SDL(_[a-z_]+)?\.h$)"), "engine/backend/sdl/"},
        {"OpenGL", std::regex(R"(^(epoxy|GL|GLES\d?)/)"), "engine/backend/gl/"},
        {"Bullet", std::regex(R"(^(btBullet\w*\.h|BulletCollision/|BulletDynamics/|LinearMath/))"), "engine/physics/"},
        {"SQLite", std::regex(R"(^sqlite3\.h$)"), "engine/store/"},
        {"curl", std::regex(R"(^curl/)"), "engine/net/"},
    };
    return homes;
}

// rfind with position 0 can match only at the start, so it does not scan the rest of the string. A
// string shorter than the prefix gives false.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool Ships(const std::string& path) {
    return std::any_of(kShippingRoots.begin(), kShippingRoots.end(),
                       [&](const std::string& root) { return StartsWith(path, root); });
}

// Both slashes are part of the search, so internal has to be a whole folder name:
// engine/core/internal/world.h matches, engine/core/internal.h does not.
bool IsEngineInternal(const std::string& path) {
    return StartsWith(path, "engine/") && path.find("/internal/") != std::string::npos;
}

// The area a file belongs to for the cycle rule: an engine service, a game area or a tooling part
// (its first two folders, so internal/ and job sub-folders such as game/driving/traffic/ count as
// part of their area), or the app.
std::string FolderOf(const std::string& path) {
    // For example, game/driving/traffic/x.cpp gives game/driving, app/main.cpp gives app, and a
    // path without a slash is returned as it is.
    const auto first = path.find('/');
    if (first == std::string::npos) return path;
    const auto second = path.find('/', first + 1);
    if (second == std::string::npos) return path.substr(0, first);
    return path.substr(0, second);
}

std::vector<Include> IncludesOf(const SourceFile& file) {
    // Only white space may stand before the #, which keeps a directive behind // from matching.
    // Group 1 is the opening quote or bracket and group 2 the target.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
    std::vector<Include> found;
    std::string line;
    int number = 0;
    std::size_t start = 0;
    while (start <= file.text.size()) {
        // Without a further newline find returns npos, which min turns into the end of the text,
        // so a last line with no newline is still read. start then moves past the size and ends
        // the loop.
        const auto end = std::min(file.text.find('\n', start), file.text.size());
        line = file.text.substr(start, end - start);
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, directive)) found.push_back({file.path, number, m[2], m[1] == "<"});
        start = end + 1;
    }
    return found;
}

std::string Where(const Include& inc) { return inc.file + ":" + std::to_string(inc.line) + ": "; }

// Every broken rule, one message each.
std::vector<std::string> CheckLayers(const std::vector<SourceFile>& files) {
    std::vector<std::string> faults;
    // emplace keeps the first include seen for a pair of folders, so a cycle is reported once per
    // folder edge and not once per include.
    std::map<std::string, std::map<std::string, Include>> edges; // folder -> folder -> one example
    for (const auto& file : files) {
        // Tests may look behind the wall, so their files are dropped before any rule runs.
        if (!Ships(file.path)) continue;
        for (const auto& inc : IncludesOf(file)) {
            // Angled includes are compared with the library homes alone; the layer rules and the
            // folder graph work on quoted ones.
            if (inc.angled) {
                for (const auto& home : LibraryHomes())
                    if (std::regex_search(inc.target, home.header) && !StartsWith(file.path, home.folder))
                        faults.push_back(Where(inc) + "[outside-library-home] includes <" + inc.target + ">; " +
                                         home.library + " may only be included under " + home.folder);
                continue;
            }
            const std::string& target = inc.target;
            // The engine and tooling may reach internal headers; only these two roots are barred.
            const bool fromGameOrApp = StartsWith(file.path, "game/") || StartsWith(file.path, "app/");
            if (fromGameOrApp && IsEngineInternal(target))
                faults.push_back(Where(inc) + "[engine-internal] includes " + target +
                                 "; headers under an engine internal/ folder are for the engine itself");
            if (StartsWith(file.path, "engine/") && (StartsWith(target, "game/") || StartsWith(target, "app/")))
                faults.push_back(Where(inc) + "[engine-below-game] includes " + target +
                                 "; the engine never includes the game or the app");
            if ((StartsWith(file.path, "engine/") || StartsWith(file.path, "game/")) &&
                (StartsWith(target, "tooling/") || StartsWith(target, "tests/")))
                faults.push_back(Where(inc) + "[no-test-hooks-in-shipping] includes " + target +
                                 "; the engine and game libraries hold no test tooling");
            if (StartsWith(file.path, "game/") && StartsWith(target, "engine/backend/"))
                faults.push_back(Where(inc) + "[game-through-engine] includes " + target +
                                 "; the game reaches the backends only through engine services");
            // Targets outside the shipping roots, such as tests/ or a bare file name, have no node
            // in the folder graph.
            if (!Ships(target)) continue;
            const std::string from = FolderOf(file.path);
            const std::string to = FolderOf(target);
            // Includes within one area are left out, so engine/core and engine/core/internal may
            // include each other.
            if (from != to) edges[from].emplace(to, inc);
        }
    }
    // Folder-level cycles: strongly connected groups of folders (Tarjan).
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    int counter = 0;
    // index is the order of discovery; low is the smallest index known to be reachable through
    // folders still on the stack. For driving -> scenes -> menus -> driving the indices are 0, 1,
    // 2, and the last edge brings low back to 0 for all three.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        // edges[v] adds an empty entry for a folder without outgoing edges. Inserting into a
        // std::map leaves the references and iterators held by the outer visit calls valid.
        for (const auto& [w, inc] : edges[v]) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                // A visited folder that has left the stack belongs to a finished group and must
                // not lower low, or separate groups would merge.
                low[v] = std::min(low[v], index[w]);
            }
        }
        // Only the folder where a group was entered has low equal to index; the others stay on the
        // stack until that folder pops them.
        if (low[v] != index[v]) return;
        std::set<std::string> group;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            group.insert(w);
        } while (w != v);
        // A folder alone is no cycle, because edges from a folder to itself are never stored.
        if (group.size() < 2) return;
        std::string names;
        for (const auto& g : group)
            names += (names.empty() ? "" : " <-> ") + g;
        for (const auto& a : group)
            for (const auto& [b, inc] : edges[a])
                if (group.count(b))
                    faults.push_back(Where(inc) + "[no-folder-cycle] includes " + inc.target + " (" + a + " -> " + b +
                                     "), which closes the folder cycle " + names);
    };
    // The names are copied first, since visit can add entries to edges while the starting points
    // are being walked.
    std::vector<std::string> folders;
    for (const auto& [folder, out] : edges)
        folders.push_back(folder);
    for (const auto& folder : folders)
        if (!index.count(folder)) visit(folder);
    return faults;
}

std::vector<SourceFile> ReadTree(const std::filesystem::path& root) {
    std::vector<SourceFile> files;
    for (const char* top : {"engine", "game", "app", "tooling"}) {
        // A missing top folder is skipped without an error; the file count in the test guards
        // against a wrong root.
        if (!std::filesystem::exists(root / top)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            // generic_string gives forward slashes on every platform, which the prefix checks
            // need.
            files.push_back({std::filesystem::relative(entry.path(), root).generic_string(),
                             std::string(std::istreambuf_iterator<char>(in), {})});
        }
    }
    return files;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

TEST(Layering, TheSourceTreeKeepsEveryRule) {
    const auto files = ReadTree(HERODRIVE_SOURCE_DIR);
    // A wrong root would yield no files and therefore no faults, so the test would pass without
    // having checked anything.
    ASSERT_GT(files.size(), 100u) << "expected to find the engine and game sources under " HERODRIVE_SOURCE_DIR;
    const auto faults = CheckLayers(files);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

// Each rule, shown one broken include at a time, so a checker that stopped seeing a rule fails here.
struct BrokenCase {
    const char* rule;
    std::vector<SourceFile> files;
};

TEST(Layering, EachRuleCatchesItsBreach) {
    const std::vector<BrokenCase> cases = {
        {"[engine-internal]", {{"game/driving/x.cpp", "#include \"engine/core/internal/world.h\"\n"}}},
        {"[engine-internal]", {{"app/main.cpp", "int a;\n  #  include \"engine/tween/internal/tween_system.h\"\n"}}},
        {"[engine-below-game]", {{"engine/ui/x.cpp", "#include \"game/state/unlock_string.h\"\n"}}},
        {"[no-test-hooks-in-shipping]", {{"game/x.cpp", "#include \"tooling/script/script_runner.h\"\n"}}},
        {"[no-test-hooks-in-shipping]", {{"engine/ui/x.cpp", "#include \"tests/support/engine_test.h\"\n"}}},
        {"[game-through-engine]", {{"game/x.cpp", "#include \"engine/backend/backend.h\"\n"}}},
        {"[outside-library-home]", {{"engine/ui/x.cpp", "#include <SDL.h>\n"}}},
        {"[outside-library-home]", {{"engine/backend/sdl/x.cpp", "#include <epoxy/gl.h>\n"}}},
        {"[outside-library-home]", {{"engine/backend/gl/x.cpp", "#include <SDL2/SDL.h>\n"}}},
        {"[outside-library-home]", {{"engine/vehicle/x.cpp", "#include <btBulletDynamicsCommon.h>\n"}}},
        {"[outside-library-home]", {{"game/state/x.cpp", "#include <sqlite3.h>\n"}}},
        {"[outside-library-home]", {{"engine/device/x.cpp", "#include <curl/curl.h>\n"}}},
        {"[no-folder-cycle]",
         {{"engine/core/a.h", "#include \"engine/input/b.h\"\n"},
          {"engine/input/b.h", "#include \"engine/core/c.h\"\n"}}},
        {"[no-folder-cycle]",
         {{"game/driving/a.cpp", "#include \"game/scenes/b.h\"\n"},
          {"game/scenes/b.cpp", "#include \"game/menus/c.h\"\n"},
          {"game/menus/c.cpp", "#include \"game/driving/a.h\"\n"}}},
    };
    for (const auto& c : cases) {
        const auto faults = CheckLayers(c.files);
        // The tag and the place must both fit: the message has to begin with the path of the first
        // file in the case. Further faults are tolerated.
        const bool named = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
            return f.find(c.rule) != std::string::npos && f.find(c.files.front().path + ":") == 0;
        });
        EXPECT_TRUE(named) << "expected " << c.rule << " to be reported at " << c.files.front().path << ", found:\n"
                           << Joined(faults);
    }
}

// The counterpart of the breaches: near misses that a rule made too broad would report. They go
// through one call, so edges from different entries also must not add up to a cycle.
TEST(Layering, AllowedIncludesPass) {
    const std::vector<SourceFile> files = {
        {"engine/vehicle/x.cpp", "#include \"engine/physics/internal/physics_world.h\"\n"},
        {"engine/core/internal/world.h", "#include \"engine/core/object.h\"\n"},
        {"engine/core/object.h", "#include \"engine/core/internal/world.h\"\n"},
        {"engine/backend/sdl/x.cpp", "#include <SDL.h>\n#include <SDL_mixer.h>\n"},
        {"engine/backend/gl/x.cpp", "#include <epoxy/gl.h>\n"},
        {"engine/physics/x.cpp", "#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>\n"},
        {"tests/engine/tween/x.cpp", "#include \"engine/tween/internal/tween_system.h\"\n#include <sqlite3.h>\n"},
        {"tooling/ui/x.cpp", "#include \"engine/ui/internal/ui_system.h\"\n"},
        {"app/main.cpp", "#include \"engine/backend/backend.h\"\n#include \"tooling/script/script_runner.h\"\n"},
        {"game/driving/play/x.cpp", "#include \"game/driving/cameras/y.h\"\n"},
        {"game/driving/cameras/y.cpp", "#include \"game/driving/play/x.h\"\n"},
        {"game/a/x.cpp", "// #include \"engine/core/internal/world.h\" is only named in a comment\n"},
    };
    const auto faults = CheckLayers(files);
    EXPECT_TRUE(faults.empty()) << Joined(faults);
}

} // namespace
