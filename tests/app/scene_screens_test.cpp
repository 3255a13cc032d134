// Every scene in the real window (1280×720 under Xvfb): one scripted run visits each scene, takes
// its picture once the entrance has finished and lists its elements with where they are laid out
// in that same frame (`elements`). Each picture must show a scene, not a flat colour, and each
// named element that shows must show at its rectangle: the pixels there differ from the ones just
// around it, so an element drawn elsewhere, or not at all, fails.
#include "engine/graphics/texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One picture of the run: the scene it shows, and the script lines that get there from the last one.
struct Stop {
    std::string picture; // file name without .png, also the test's name
    std::string scene;
    std::string way;
};

// In the order of the run; a returning player, offline, so no advert or prompt covers a page.
const std::vector<Stop> kStops = {
    {"Splash", "Splash", "wait 0.2"}, // the splash holds 0.25 s, the hub 1 s after it
    {"Boot", "Boot", "wait 0.6"},
    {"MenuScene", "MenuScene", "wait 3"},
    {"ModeSelection", "ModeSelection", "open-scene ModeSelection\nwait 2"},
    {"LevelSelection", "LevelSelection", "open-scene LevelSelection\nwait 2"},
    {"CharacterSelection", "CharacterSelection", "open-scene CharacterSelection\nwait 2"},
    {"CarSelection", "CarSelection", "open-scene CarSelection\nwait 2"},
    {"GamePlayFreeRoam", "GamePlay", "open-scene GamePlay\nwait 2.5"}, // a fresh run starts in free roam
    {"GamePlayCareer", "GamePlay", "play-level 1\nwait 2.5"},
    {"LevelComplete", "LevelComplete", "open-scene LevelComplete\nwait 2"},
    {"LevelFail", "LevelFail", "open-scene LevelFail\nwait 2"},
    {"TrafficTest", "TrafficTest", "open-scene TrafficTest\nwait 2.5"},
    {"Loading", "Loading", "open-scene Loading\nwait 1"}, // it moves on after 2 s
};

struct Element {
    std::string name, page, kind;
    bool shown = false, graphic = false, clipped = false, covered = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0; // canvas units, origin bottom-left
};

struct Picture {
    engine::TexturePtr image;
    std::string whyNot;
    std::vector<Element> elements;
};

// What the one run produced, shared by every scene's test.
struct SceneRun {
    bool skipped = false;
    std::string skipReason;
    int status = -1;
    std::string output;
    std::set<std::string> registeredScenes;
    std::map<std::string, Picture> pictures;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Has(const std::string& command) { return testing_support::RunCommand("command -v " + command).status == 0; }

// The display to open the window on: a fresh Xvfb, else the X server the tests run under (asked
// whether it answers when xdpyinfo is there to ask).
std::string DisplayPrefix(std::string& whyNot) {
    if (Has("xvfb-run")) return "xvfb-run -a -s '-screen 0 1280x720x24' env";
    const char* display = std::getenv("DISPLAY");
    if (display && *display && (!Has("xdpyinfo") || testing_support::RunCommand("xdpyinfo").status == 0)) return "env";
    whyNot = "no X server: xvfb-run is not installed (scripts/setup installs it) and DISPLAY names no running server";
    return "";
}

Element ParseElement(const std::string& line) {
    Element e;
    std::istringstream in(line.substr(std::string("element: ").size()));
    in >> e.name;
    for (std::string word; in >> word;) {
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
        if (key == "page") e.page = value;
        if (key == "kind") e.kind = value;
        if (key == "shown") e.shown = value == "yes";
        if (key == "graphic") e.graphic = value == "yes";
        if (key == "clipped") e.clipped = value == "yes";
        if (key == "covered") e.covered = value == "yes";
        if (key == "rect") std::sscanf(value.c_str(), "%f,%f,%f,%f", &e.x0, &e.y0, &e.x1, &e.y1);
    }
    return e;
}

SceneRun VisitEveryScene() {
    SceneRun run;
    const std::string prefix = DisplayPrefix(run.skipReason);
    if (prefix.empty()) {
        run.skipped = true;
        return run;
    }
    testing_support::TempDir dir; // the pictures are read into memory before it goes
    std::string script = "network off\nprefs-set-string welcomeBonus true\nprefs-set-string useragreement true\n"
                         "prefs-set-int coins 2500\n";
    for (const Stop& stop : kStops)
        script += stop.way + "\nexpect-scene " + stop.scene + "\nscreenshot " + (dir.path() / stop.picture).string() +
                  ".png\nelements\n";
    std::ofstream(dir.path() / "scenes.script") << script;
    // Under the sanitizers leak checking is off for the window run: the system's GL driver keeps
    // blocks for the process's life that cannot be told apart from leaks.
    const auto r = testing_support::RunCommand(
        prefix + " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 \"" +
        HERODRIVE_APP_PATH "\" --fast --script \"" + (dir.path() / "scenes.script").string() + "\" --data-dir \"" +
        dir.path().string() + "\"");
    run.status = r.status;
    run.output = r.output;
    // Which picture the element lines belong to: the one named by the screenshot line before them.
    std::istringstream lines(r.output);
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("screenshot: ", 0) == 0) {
            current = std::filesystem::path(line.substr(12)).stem().string();
            Picture& p = run.pictures[current];
            const std::string bytes = ReadAll(line.substr(12));
            p.image = engine::Texture::FromBytes(
                std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &p.whyNot);
            // HERODRIVE_SHOT_DIR keeps the pictures for a look by eye.
            if (const char* keep = std::getenv("HERODRIVE_SHOT_DIR"); keep && p.image)
                std::filesystem::copy_file(line.substr(12), std::filesystem::path(keep) / ("scene-" + current + ".png"),
                                           std::filesystem::copy_options::overwrite_existing);
        } else if (line.rfind("element: ", 0) == 0 && !current.empty()) {
            run.pictures[current].elements.push_back(ParseElement(line));
        }
    }
    const auto help = testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --help");
    std::istringstream helpLines(help.output);
    for (std::string line; std::getline(helpLines, line);)
        if (line.rfind("scenes:", 0) == 0) {
            std::istringstream names(line.substr(7));
            for (std::string name; names >> name;)
                run.registeredScenes.insert(name);
        }
    return run;
}

// 4 bits a channel: near colours (a gradient's neighbouring rows, one shade of a button) fall together.
int Bin(engine::Color32 c) { return (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4); }

// Pixel rectangles from canvas units, y counted from the bottom as in the picture's pixels.
struct PixelRect {
    int x0, y0, x1, y1; // x1, y1 exclusive
};

PixelRect ToPixels(const Element& e, const engine::Texture& image) {
    const float scale = std::min(image.width() / 1920.f, image.height() / 1080.f);
    const float ox = (image.width() - 1920.f * scale) / 2, oy = (image.height() - 1080.f * scale) / 2;
    return {static_cast<int>(std::lround(ox + e.x0 * scale)), static_cast<int>(std::lround(oy + e.y0 * scale)),
            static_cast<int>(std::lround(ox + e.x1 * scale)), static_cast<int>(std::lround(oy + e.y1 * scale))};
}

// An element worth looking at: it shows, draws itself, lies whole on the screen, uncovered and
// unclipped, and is neither a speck nor a whole-screen backdrop (which has no surroundings).
bool Checkable(const Element& e) {
    const float w = e.x1 - e.x0, h = e.y1 - e.y0;
    return e.shown && e.graphic && !e.clipped && !e.covered && w >= 24 && h >= 24 && e.x0 >= 8 && e.y0 >= 8 &&
           e.x1 <= 1912 && e.y1 <= 1072 && (w < 1700 || h < 950);
}

// What an element adds to the picture: its pixels inside `r` in none of the colours of the band of
// `band` pixels around it. Only colours that make up a share of the band count as its colours, so a
// neighbour's letters reaching into the band do not hide the element's own.
struct Novelty {
    int pixels = 0;
    float share = 0.f;
};

Novelty NewColours(const engine::Texture& image, const PixelRect& r, int band) {
    std::map<int, int> around;
    int aroundAll = 0;
    for (int y = std::max(0, r.y0 - band); y < std::min(image.height(), r.y1 + band); ++y)
        for (int x = std::max(0, r.x0 - band); x < std::min(image.width(), r.x1 + band); ++x)
            if (x < r.x0 || x >= r.x1 || y < r.y0 || y >= r.y1) {
                ++around[Bin(image.GetPixel(x, y))];
                ++aroundAll;
            }
    std::set<int> backdrop;
    for (const auto& [bin, count] : around)
        if (count * 200 >= aroundAll) backdrop.insert(bin); // half a percent of the band or more
    int fresh = 0, all = 0;
    for (int y = r.y0 + 1; y < r.y1 - 1; ++y)
        for (int x = r.x0 + 1; x < r.x1 - 1; ++x) {
            fresh += backdrop.count(Bin(image.GetPixel(x, y))) ? 0 : 1;
            ++all;
        }
    return {fresh, all ? static_cast<float>(fresh) / static_cast<float>(all) : 0.f};
}

// An element shows when at least this much of it is in colours of its own: a text's letters fill
// a small part of its rectangle, a button or a picture most of it.
constexpr float kShownShare = 0.01f;
constexpr int kShownPixels = 40;

// The checks of one picture; the failures name the picture (and the element).
void CheckPicture(const Stop& stop, const SceneRun& run) {
    const auto found = run.pictures.find(stop.picture);
    if (found == run.pictures.end()) {
        ADD_FAILURE() << "expected a picture of " << stop.picture << ":\n" << run.output;
        return;
    }
    const Picture& picture = found->second;
    if (!picture.image) {
        ADD_FAILURE() << "expected a PNG of " << stop.picture << ", found: " << picture.whyNot;
        return;
    }
    const engine::Texture& image = *picture.image;
    if (image.width() != 1280 || image.height() != 720) {
        ADD_FAILURE() << "expected " << stop.picture << " at 1280x720, found " << image.width() << "x"
                      << image.height();
        return;
    }

    // Not blank: more than a few colours, none of them covering all of it (a title page is mostly backdrop).
    std::map<int, int> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            ++colours[Bin(image.GetPixel(x, y))];
    int commonest = 0, all = 0;
    for (const auto& [bin, count] : colours) {
        commonest = std::max(commonest, count);
        all += count;
    }
    EXPECT_GE(colours.size(), 16u) << "expected a picture of " << stop.picture << ", found only " << colours.size()
                                   << " colours";
    EXPECT_LT(commonest, all * 99 / 100) << "expected a picture of " << stop.picture << ", found one colour over "
                                         << 100 * commonest / all << "% of it";

    int looked = 0;
    for (const Element& e : picture.elements) {
        if (!Checkable(e)) continue;
        ++looked;
        const PixelRect r = ToPixels(e, image);
        const Novelty fresh = NewColours(image, r, 8);
        EXPECT_TRUE(fresh.share >= kShownShare && fresh.pixels >= kShownPixels)
            << "expected " << e.name << " (" << e.kind << " on " << e.page << ") of " << stop.picture
            << " to show at pixels x " << r.x0 << "-" << r.x1 << ", y " << r.y0 << "-" << r.y1
            << " from the bottom, found " << fresh.pixels << " pixels (" << fresh.share * 100
            << "%) there in colours that its surroundings do not have";
    }
    EXPECT_GT(looked, 0) << "expected `elements` to list at least one element of " << stop.picture
                         << " on screen to look at";
}

// One test for the whole run: each window run takes seconds, and every scene's check reads the same run.
TEST(SceneScreens, EverySceneShowsAndEachShownElementShowsWhereItIsLaidOut) {
    const SceneRun run = VisitEveryScene();
    if (run.skipped) GTEST_SKIP() << run.skipReason;
    EXPECT_EQ(run.status, 0) << "expected the scripted visit of every scene to pass, found status " << run.status
                             << ":\n"
                             << run.output;
    ASSERT_FALSE(run.registeredScenes.empty()) << "expected `herodrive --help` to list the scenes";
    std::set<std::string> visited;
    for (const Stop& stop : kStops)
        visited.insert(stop.scene);
    for (const std::string& scene : run.registeredScenes)
        EXPECT_TRUE(visited.count(scene)) << "expected a stop of this test at the scene " << scene;
    for (const Stop& stop : kStops)
        CheckPicture(stop, run);
}

} // namespace
