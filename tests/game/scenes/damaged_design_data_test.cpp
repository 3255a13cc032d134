// Design files damaged the ways a designer's edit can damage them — values of the wrong type,
// numbers far outside what can be built, lists where objects belong — still give a playable game:
// every scene builds, runs and says in the log which file and place it did not take.
#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/data/design_data.h"
#include "game/driving/traffic/create_ai_players.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Mode = game::ModeSelectManager::ModeType;

// Sets `value` at a '/'-separated path; a "*" step applies to every element of a list.
void Damage(nlohmann::json& node, std::string_view path, const nlohmann::json& value) {
    const std::size_t slash = path.find('/');
    const std::string step(path.substr(0, slash));
    // With no slash left, substr(0, npos) has taken the whole path, so `step` is the key to
    // overwrite. Assigning through [] also adds the key where the object lacked it.
    if (slash == std::string_view::npos) {
        if (node.is_object()) node[step] = value;
        return;
    }
    const std::string_view rest = path.substr(slash + 1);
    if (step == "*") {
        if (node.is_array())
            for (auto& element : node)
                Damage(element, rest, value);
    } else if (node.is_object() && node.contains(step)) {
        // A missing step, or a node of another kind, ends the walk without a change or an error,
        // because contains() keeps [] from creating objects on the way. A misspelt step before the
        // last one therefore harms nothing.
        Damage(node[step], rest, value);
    }
}

// One edit to one design file. `file` must name a .json file in the assets folder, since the
// lookup with at() throws on an unknown name.
struct Harm {
    const char* file;
    const char* path;
    const char* value; // JSON text
};

const Harm kHarms[] = {
    {"traffic.json", "vehicles/*/mass", "null"},
    {"traffic.json", "vehicles/*/siren", "0"},
    {"traffic.json", "vehicles/*/look", "1e30"},
    {"traffic.json", "vehicles/*/speed", "\"fast\""},
    {"traffic.json", "liveries", "\"pale\""},
    {"traffic.json", "testMap/halfWidth", "3e6"},
    {"traffic.json", "testMap/carCount", "1e30"},
    {"traffic.json", "testMap/waypointSpacing", "0"},
    {"traffic.json", "signals/redSeconds", "null"},
    {"maps.json", "maps/*/traffic/halfSize", "3e6"},
    {"maps.json", "maps/*/traffic/cars", "-1e30"},
    {"maps.json", "maps/*/groundSize", "1e30"},
    {"maps.json", "maps/*/cubeStacks/*/rows", "1000000000"},
    {"maps.json", "maps/*/points", "[1, 2]"},
    {"maps.json", "maps/*/origin", "\"far\""},
    {"maps.json", "maps/*/spawnPoints/*/x", "null"},
    {"maps.json", "hub/ramp/width", "{}"},
    {"maps.json", "blockPoints", "1e30"},
    {"levels.json", "levels/*/levelTime", "null"},
    {"levels.json", "levels/*/checkpoints/*/yaw", "\"left\""},
    {"levels.json", "levels/*/ramps/*/width", "\"wide\""},
    {"levels.json", "levels/*/failZones", "{\"x\": 1}"},
    {"levels.json", "base/checkpointSize", "5"},
    {"vehicles.json", "vehicles/*/mass", "null"},
    {"vehicles.json", "vehicles/*/color", "\"red\""},
    {"vehicles.json", "vehicles/*/topSpeed", "1e30"},
    {"vehicles.json", "vehicles/*/name", "5"},
    {"vehicles.json", "riders/*/suit", "[1e30, null, 0]"},
    {"flow.json", "loading/delaySeconds", "\"soon\""},
    {"flow.json", "splash/timeToLoadNextScene", "-1e30"},
};

class DamagedDesignData : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs before UseDamagedFiles sets HERODRIVE_ASSETS, so the undamaged documents are
        // loaded, keyed by bare file name to match Harm::file.
        for (const auto& entry : std::filesystem::directory_iterator(game::AssetsDir()))
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                files_[entry.path().filename().string()] = nlohmann::json::parse(in);
            }
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        listener_ = engine::AddLogListener([this](std::string_view tag, std::string_view message) {
            if (tag == "data") said.emplace_back(message);
        });
    }
    void TearDown() override {
        engine::RemoveLogListener(listener_);
        // Cleared before the data is forgotten, so that a later read in this process does not go
        // to the temporary folder, which disappears with the fixture.
        unsetenv("HERODRIVE_ASSETS");
        game::ForgetDesignData();
        EngineTest::TearDown();
    }

    // Writes the shipped files with every harm done to them and reads the game's data from there.
    void UseDamagedFiles() {
        for (const Harm& h : kHarms)
            Damage(files_.at(h.file), h.path, nlohmann::json::parse(h.value));
        // All loaded files are written, harmed or not, because the variable redirects the whole
        // folder. Each stream is a temporary that closes at the end of its statement, so the files
        // are complete before the game reads them.
        for (const auto& [name, doc] : files_)
            std::ofstream(assets_.path() / name) << doc.dump(1);
        setenv("HERODRIVE_ASSETS", assets_.path().c_str(), 1);
        // Without this, data already read from the shipped files could stay in use and the damage
        // would not be tested.
        game::ForgetDesignData();
    }

    // Matches any part of a line, so an expected text may stop before details such as the value
    // found or the permitted range.
    bool Said(const std::string& part) const {
        for (const std::string& line : said)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Grows over the whole test, across the engines it makes, so one search at the end covers all
    // the scenes that ran.
    std::vector<std::string> said;

private:
    std::map<std::string, nlohmann::json> files_;
    testing_support::TempDir assets_;
    int listener_ = 0;
};

TEST_F(DamagedDesignData, EveryModeOfThePlaySceneAndTheTestDriveStillBuildAndRun) {
    UseDamagedFiles();
    for (Mode mode : {Mode::Levels, Mode::freeRoam, Mode::multiplayer, Mode::specialEvent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        MakeEngine();
        // Level 3 counts from 1 and vehicle 2 from 0, so both sit at index 2 of their lists, the
        // places that the expected lines for levels.json and vehicles.json name.
        gameplay_test::StartGamePlay(*engine, static_cast<int>(mode), 3, 2);
        Seconds(2.f);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlay");
    }
    MakeEngine();
    game::RegisterGameContent();
    engine->Boot("TrafficTest");
    Seconds(2.f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TrafficTest");
    // The drive draws its cars' templates at random: build each one once.
    for (int n = 1; n <= game::CreateAIplayers::kTemplateCount; ++n)
        EXPECT_NE(engine::Instantiate(game::CreateAIplayers::kTemplatePrefix + std::to_string(n),
                                      engine::Vector3(0.f, 1.f, 20.f * static_cast<float>(n)),
                                      engine::Quaternion(1.f, 0.f, 0.f, 0.f)),
                  nullptr);
    // Gives the cars just made a second of frames, so they have to survive the damage while
    // running as well as while being built.
    Seconds(1.f);

    // Each kind of damage is named with its file, its place and what was expected.
    for (const char* expected : {
             "traffic.json: vehicles/0/mass: expected a number",
             "traffic.json: vehicles/7/siren: expected true or false, found number 0",
             "traffic.json: vehicles/0/look: 1e+30 is outside 0 … 63",
             "traffic.json: testMap/halfWidth: 3e+06 is outside 60 … 480; using 480",
             "traffic.json: testMap/carCount: 1e+30 is outside 0 … 40; using 40",
             "maps.json: maps/0/traffic/halfSize: 3e+06 is outside 20 … 2000; using 2000",
             "maps.json: maps/0/cubeStacks/0/rows: 1e+09 is outside 1 … 12; using 12",
             "maps.json: maps/0/origin: expected a list, found string \"far\"",
             "levels.json: levels/2/levelTime: expected a number",
             "levels.json: levels/2/failZones: expected a list, found an object",
             "vehicles.json: vehicles/2/color: expected a list of three numbers, found string \"red\"",
             "vehicles.json: vehicles/2/topSpeed: 1e+30 is outside 1 … 200; using 200",
         })
        EXPECT_TRUE(Said(expected)) << "expected a line with: " << expected << "\nsaid:\n"
                                    << testing::PrintToString(said);
}

TEST_F(DamagedDesignData, TheStartUpFlowReachesTheMenuWithDamagedTimes) {
    UseDamagedFiles();
    game::RegisterGameContent();
    testing_support::MarkWelcomeBonusClaimed();
    engine->Boot("Splash");
    // Neither damaged wait is usable as written: the splash time is far below zero and the loading
    // delay is a word. Six seconds must be enough for the flow with whatever times the game uses
    // instead.
    Seconds(6.f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_TRUE(Said("flow.json: splash/timeToLoadNextScene: -1e+30 is outside")) << testing::PrintToString(said);
}

} // namespace
