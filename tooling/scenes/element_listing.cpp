#include "tooling/scenes/element_listing.h"

#include "tooling/drive/drive_script_commands.h"
#include "tooling/scenes/scene_elements.h"
#include "tooling/scenes/scene_script_commands.h"
#include "tooling/script/script_runner.h"

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/game_scenes.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>

namespace game {

namespace {

// A returning player who has agreed to the terms, offline so no downloaded document changes a page.
constexpr const char* kPrelude = "network off\n"
                                 "prefs-set-string welcomeBonus true\n"
                                 "prefs-set-string useragreement true\n";
// The start-up flow (splash, hub) reaches the menu in less (2.3 s as designed in flow.json).
constexpr const char* kToTheMenu = "wait 4\n";
// Long enough for every page's entrance (the menu's takes 1.6 s) and the drive's countdown.
constexpr const char* kEntrance = "wait 3\n";

// The scenes the start-up flow passes through are caught on the way (see Visit) instead of opened.
std::string VisitScript(const std::string& scene) {
    if (scene == kFirstScene || scene == "Boot") return kPrelude;
    // The loading page moves on after 2 s; catch it with its bar on the way.
    if (scene == "Loading") return std::string(kPrelude) + kToTheMenu + "open-scene Loading\nwait 1\n";
    return std::string(kPrelude) + kToTheMenu + "open-scene " + scene + "\n" + kEntrance;
}

// How long a start-up scene is watched once it has opened: its entrance, well inside its stay.
constexpr float kStartupSettle = 0.15f;
constexpr float kFrame = 1.f / 60.f;

// Names with a number at the end in unbroken runs ("Level1" … "Level15") are written as a range.
struct Numbered {
    std::string stem;
    int number = -1;
};

Numbered SplitNumber(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])))
        --digits;
    if (digits == name.size() || digits == 0 || name.size() - digits > 4 || name[digits] == '0') return {name, -1};
    return {name.substr(0, digits), std::stoi(name.substr(digits))};
}

std::string Code(const std::string& name) { return "`" + name + "`"; }

std::string JoinNames(const std::vector<std::string>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size();) {
        const Numbered first = SplitNumber(names[i]);
        std::size_t end = i + 1;
        while (first.number >= 0 && end < names.size()) {
            const Numbered next = SplitNumber(names[end]);
            if (next.stem != first.stem || next.number != first.number + static_cast<int>(end - i)) break;
            ++end;
        }
        if (!out.empty()) out += ", ";
        if (end - i >= 3)
            out += Code(names[i]) + " \xE2\x80\xA6 " + Code(names[end - 1]);
        else
            for (std::size_t k = i; k < end; ++k)
                out += (k > i ? ", " : "") + Code(names[k]);
        i = end;
    }
    return out;
}

// One row per page: what shows once the scene has opened, and what waits for a tap or a moment.
struct PageRow {
    std::string page;
    std::vector<std::string> taps, reads, laterTaps, laterReads;
    bool anyShown = false;
};

std::string Cell(const std::vector<std::string>& now, const std::vector<std::string>& later, bool pageShown) {
    if (!pageShown) return JoinNames(later);
    std::string cell = JoinNames(now);
    if (!later.empty()) cell += (cell.empty() ? "" : "; ") + std::string("later: ") + JoinNames(later);
    return cell;
}

void PrintRows(const std::string& title, const std::vector<SceneElement>& elements, bool persistent,
               std::ostream& out) {
    std::vector<PageRow> rows;
    std::map<std::string, std::size_t> index;
    for (const SceneElement& e : elements) {
        if (e.persistent != persistent) continue;
        auto [it, added] = index.try_emplace(e.page, rows.size());
        if (added) rows.push_back({e.page, {}, {}, {}, {}, false});
        PageRow& row = rows[it->second];
        const bool ready = e.shown && e.interactable;
        auto& list =
            e.kind == ElementKind::tap ? (ready ? row.taps : row.laterTaps) : (ready ? row.reads : row.laterReads);
        list.push_back(e.name);
        row.anyShown = row.anyShown || ready;
    }
    if (rows.empty() && !persistent) out << "| " << title << " | (nothing to tap or read) | | |\n";
    bool first = true;
    for (const PageRow& row : rows) {
        std::string page = row.page.empty() ? "(on the canvas)" : Code(row.page);
        if (!row.anyShown) page += " (hidden at first)";
        out << "| " << (first ? title : "") << " | " << page << " | " << Cell(row.taps, row.laterTaps, row.anyShown)
            << " | " << Cell(row.reads, row.laterReads, row.anyShown) << " |\n";
        first = false;
    }
}

// An empty data folder of its own for one visit, so no document a run before left there (the
// hub's stored configuration) changes what the pages show; removed with the visit.
class FreshDataDir {
public:
    FreshDataDir() {
        static int visits = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("herodrive-elements-" + std::to_string(::getpid()) + "-" + std::to_string(++visits));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~FreshDataDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs one visit in a fresh engine; false (with the reason) when it did not reach its scene.
bool Visit(const SceneVisit& visit, std::vector<SceneElement>& elements, std::string& whyNot) {
    const FreshDataDir data; // outlives the engine, which keeps files open in it
    engine::EngineOptions options;
    options.dataDir = data.path();
    options.inMemoryStore = true;
    options.seed = 1;
    options.lockstepLoads = true;
    engine::Engine engine(options);
    RegisterGameContent();
    engine.Boot(kFirstScene);
    std::ostringstream log;
    const int status = engine::RunScriptText(engine, visit.script, visit.title, log);
    if (visit.scene == kFirstScene || visit.scene == "Boot") {
        for (int frame = 0; frame < 600 && engine::SceneManager::ActiveSceneName() != visit.scene; ++frame)
            engine.Step(kFrame);
        engine.RunFor(kStartupSettle, kFrame);
    }
    if (status != engine::kScriptPassed || engine::SceneManager::ActiveSceneName() != visit.scene) {
        whyNot = "the way to " + visit.title + " ended in \"" + engine::SceneManager::ActiveSceneName() +
                 "\" (status " + std::to_string(status) + "):\n" + log.str();
        return false;
    }
    elements = CollectSceneElements();
    return true;
}

} // namespace

std::vector<SceneVisit> ElementListVisits() {
    engine::EngineOptions scratch;
    scratch.inMemoryStore = true;
    engine::Engine engine(scratch);
    RegisterGameContent();
    // The pages in the order a player meets them; scenes added later follow by name.
    std::vector<std::string> names = {kFirstScene,     "Boot",           "MenuScene",          "Loading",
                                      "ModeSelection", "LevelSelection", "CharacterSelection", "CarSelection",
                                      "GamePlay",      "LevelComplete",  "LevelFail",          "TrafficTest"};
    std::erase_if(names, [](const std::string& n) { return !engine::SceneManager::Exists(n); });
    for (const std::string& name : engine::SceneManager::Names())
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    std::vector<SceneVisit> visits;
    for (const std::string& name : names) {
        if (name == "GamePlay") {
            // The career drive comes by the script's own way in; free roam is the mode a fresh run starts in.
            visits.push_back({name, "`GamePlay` (career level 1)",
                              std::string(kPrelude) + kToTheMenu + "play-level 1\n" + kEntrance});
            visits.push_back({name, "`GamePlay` (free roam)", VisitScript(name)});
        } else {
            visits.push_back({name, Code(name), VisitScript(name)});
        }
    }
    return visits;
}

int ListSceneElements(const std::string& scene, std::ostream& out, std::ostream& errors) {
    RegisterDriveScriptCommands();
    RegisterSceneScriptCommands();
    const std::vector<SceneVisit> visits = ElementListVisits();
    bool known = scene.empty();
    for (const SceneVisit& v : visits)
        known = known || v.scene == scene;
    if (!known) {
        errors << "herodrive: there is no scene named '" << scene << "'; scenes:";
        for (std::size_t i = 0; i < visits.size(); ++i)
            if (i == 0 || visits[i].scene != visits[i - 1].scene) errors << ' ' << visits[i].scene;
        errors << "\n";
        return 2;
    }
    out << "| Scene | Page or popup | Taps | Reads |\n|---|---|---|---|\n";
    std::vector<SceneElement> everyScene;
    for (const SceneVisit& v : visits) {
        if (!scene.empty() && v.scene != scene) continue;
        std::vector<SceneElement> elements;
        std::string whyNot;
        if (!Visit(v, elements, whyNot)) {
            errors << "herodrive: " << whyNot;
            return 2;
        }
        PrintRows(v.title, elements, false, out);
        if (v.scene == "MenuScene") everyScene = elements;
    }
    // The publisher hub's popups are built once at start-up and open over whichever page asks.
    if (scene.empty()) PrintRows("every scene (the publisher hub)", everyScene, true, out);
    return 0;
}

} // namespace game
