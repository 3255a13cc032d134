// The testers' autopilot: its route over a level (ramps met straight, in driving order, on the
// leg they stand on), the way back to a missed gate, and the `autopilot` script command driving
// the default vehicle through every career level's checkpoints into the level-complete page on
// its own inputs, without a jump of the vehicle.
#include "tooling/drive/autopilot.h"
#include "tooling/drive/autopilot_script_command.h"
#include "tooling/drive/drive_script_commands.h"
#include "tooling/script/script_runner.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
using game::CourseAutopilot;
using Kind = CourseAutopilot::Point::Kind;

namespace {

// `yaw` is in degrees about the y axis: 0 faces +z, and a positive yaw turns towards +x, as the
// ramp on the bend needs.
GameObject* Piece(GameObject* level, const std::string& name, Vector3 at, float yaw = 0.f) {
    GameObject* go = GameObject::Create(name, level);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles(Vector3(0.f, yaw, 0.f));
    return go;
}

GameObject* Trigger(GameObject* level, const std::string& name, Vector3 at, game::BaseTrigger::ThemeType kind) {
    GameObject* go = Piece(level, name, at);
    go->AddComponent<game::BaseTrigger>()->themetype = kind;
    return go;
}

// The route tests step no frames: they place a car by hand and call Drive directly with the number
// of gates counted so far. The car stays where it was put between two calls, so a changed aim
// comes from the autopilot and that count alone.
class AutopilotRoute : public testing_support::EngineTest {
protected:
    // Start at the origin, a checkpoint straight ahead at z 60, a bend to (40, 120), the finish at
    // (40, 200). Ramps: two on the first leg (listed far one first), one on the bend's leg turned
    // along it, one on the last leg.
    game::LevelData& BuildLevel() {
        using T = game::BaseTrigger::ThemeType;
        GameObject* level = GameObject::Create("Level1");
        auto* data = level->AddComponent<game::LevelData>();
        data->levelStartTrigger = Trigger(level, "StartPoint", Vector3(0.f), T::levelStartTrigger);
        Piece(level, "Ramp1", Vector3(0.f, 0.f, 45.f));
        Piece(level, "Ramp2", Vector3(0.f, 0.f, 20.f));
        // The bend's leg runs 40 along x and 60 along z, so its yaw is atan2(40, 60), about 0.588
        // radians or 33.7 degrees. Ramp3 stands at the leg's midpoint, (20, 90).
        const float bendYaw = std::atan2(40.f, 60.f) * 57.29578f;
        Piece(level, "Ramp3", Vector3(20.f, 0.f, 90.f), bendYaw);
        Piece(level, "Ramp4", Vector3(40.f, 0.f, 160.f));
        for (Vector3 at : {Vector3(0.f, 0.f, 60.f), Vector3(40.f, 0.f, 120.f)}) {
            // The name is made before the gate joins the list, so the size plus one gives
            // Checkpoint1, then Checkpoint2. Both are switched off, and the route must still
            // include them.
            GameObject* gate = Trigger(level, "Checkpoint" + std::to_string(data->checkpoints.size() + 1), at,
                                       T::levelCheckpointTrigger);
            gate->SetActive(false); // as on a real level: only the next one is switched on
            data->checkpoints.emplace_back(gate);
        }
        // No field of the level data is set to the finish; its trigger type and place are what
        // mark it for the route.
        Trigger(level, "Finish", Vector3(40.f, 0.f, 200.f), T::levelComplete);
        Piece(level, "Cone1", Vector3(3.f, 0.f, 30.f)); // scenery, not on the route
        return *data;
    }
    engine::VehicleController& Car(Vector3 at) {
        GameObject* car = GameObject::Create("PlayerCar");
        car->transform()->SetPosition(at);
        // With no frame stepped, this speed holds until a test sets another, which the braking
        // test relies on.
        car->AddComponent<engine::Rigidbody>()->SetVelocity(Vector3(0.f, 0.f, 10.f)); // rolling on along +z
        return *car->AddComponent<engine::VehicleController>();
    }
};

TEST_F(AutopilotRoute, RampsAreMetStraightInDrivingOrderOnTheLegTheyStandOn) {
    CourseAutopilot pilot(BuildLevel());
    ASSERT_TRUE(pilot.valid());
    const std::vector<Kind> expected = {Kind::rampRunUp,  Kind::rampFoot, Kind::rampTop, // Ramp2, z 20
                                        Kind::rampRunUp,  Kind::rampFoot, Kind::rampTop, // Ramp1, z 45
                                        Kind::checkpoint,                                // z 60
                                        Kind::rampRunUp,  Kind::rampFoot, Kind::rampTop, // Ramp3 on the bend
                                        Kind::checkpoint,                                // (40, 120)
                                        Kind::rampRunUp,  Kind::rampFoot, Kind::rampTop, // Ramp4
                                        Kind::finish};
    const auto& route = pilot.route();
    // An assertion that ends the test, because the checks below index the route up to 10 and must
    // not run past its end.
    ASSERT_EQ(route.size(), expected.size()) << "expected 4 ramps × 3 points, 2 checkpoints and the finish";
    for (std::size_t i = 0; i < route.size(); ++i)
        EXPECT_EQ(route[i].kind, expected[i]) << "route point " << i;
    // A run-up lies 17 before its ramp: 20 - 17 = 3 here, and 45 - 17 = 28 for Ramp1, which is
    // still beyond Ramp2 at 20.
    EXPECT_NEAR(route[0].at.z, 3.f, 1e-3f) << "Ramp2's run-up, 17 before it";
    EXPECT_NEAR(route[3].at.z, 28.f, 1e-3f) << "Ramp1's run-up after Ramp2";
    // The bend's ramp is approached along its own heading: run-up, foot and top on one line.
    const Vector3 heading = glm::normalize(Vector3(40.f, 0.f, 60.f));
    for (int i : {7, 8, 9}) {
        const Vector3 off = route[static_cast<std::size_t>(i)].at - Vector3(20.f, 0.f, 90.f);
        // The cross product with a unit heading is the sideways distance from the line through the
        // ramp's centre, so 0 means the point is on that line however far along it lies.
        EXPECT_NEAR(off.x * heading.z - off.z * heading.x, 0.f, 1e-3f) << "point " << i << " off the ramp's line";
    }
    // A route point's checkpoint number counts from 0, so Checkpoint1 is 0 at index 6 and
    // Checkpoint2 is 1 at index 10.
    EXPECT_EQ(route[6].checkpoint, 0);
    EXPECT_EQ(route[10].checkpoint, 1);
}

TEST_F(AutopilotRoute, GoesBackForAGateItPassedWithoutItCountingAndOnOnceItCounts) {
    game::LevelData& level = BuildLevel();
    CourseAutopilot pilot(level);
    // On the first checkpoint's line, 15 units past it, the gate not counted.
    engine::VehicleController& car = Car(Vector3(0.f, 0.f, 75.f));
    // Both calls see the same car. The first finds it past the gate at z 60 and moves the aim on
    // to index 7; the second still gets a count of 0 and takes the aim back to index 6.
    pilot.Drive(car, 0);
    EXPECT_EQ(pilot.route()[pilot.next()].kind, Kind::rampRunUp) << "level with the gate: on to the next leg";
    const CourseAutopilot::Inputs back = pilot.Drive(car, 0);
    EXPECT_EQ(pilot.next(), 6u) << "expected the missed first checkpoint as the aim";
    EXPECT_EQ(std::abs(back.steer), 1.f) << "expected a full turn back to the gate behind";
    pilot.Drive(car, 1); // the gate has counted
    EXPECT_GT(pilot.next(), 6u) << "expected the drive to go on once the gate counted";
}

TEST_F(AutopilotRoute, StartsAfterTheLastCountedCheckpointAndBrakesPastTheFinish) {
    game::LevelData& level = BuildLevel();
    CourseAutopilot mid(level);
    engine::VehicleController& car = Car(Vector3(40.f, 0.f, 121.f));
    // A count of 2 puts the aim past both gates in the first call, though this pilot has driven
    // none of the route: index 11 is Ramp4's run-up, at z 160 - 17 = 143.
    mid.Drive(car, 2);
    EXPECT_EQ(mid.route()[mid.next()].kind, Kind::rampRunUp) << "both gates counted: the last leg's ramp next";
    EXPECT_EQ(mid.next(), 11u);
    car.transform()->SetPosition(Vector3(40.f, 0.f, 203.f));
    const CourseAutopilot::Inputs rolling = mid.Drive(car, 2);
    EXPECT_TRUE(mid.finishPassed());
    EXPECT_EQ(rolling.gas, 0.f);
    EXPECT_EQ(rolling.brake, 1.f) << "expected a stop over the line";
    // Only the speed changes between the two calls, so the released brake depends on the car
    // standing still, not on its place.
    car.rigidbody()->SetVelocity(Vector3(0.f));
    const CourseAutopilot::Inputs stopped = mid.Drive(car, 2);
    EXPECT_EQ(stopped.brake, 0.f) << "expected no brake at a standstill (it would reverse)";
}

TEST_F(AutopilotRoute, TheFinishCountsOnlyWhenDrivenThroughBetweenItsPosts) {
    game::LevelData& level = BuildLevel();
    CourseAutopilot pilot(level);
    // The same z as in the braking test, where x 40 counted as finished; only the 15 units to the
    // side make the difference.
    engine::VehicleController& car = Car(Vector3(55.f, 0.f, 203.f)); // past the line, 15 to its side
    pilot.Drive(car, 2);
    EXPECT_FALSE(pilot.finishPassed()) << "expected the finish still the aim";
    EXPECT_EQ(pilot.route()[pilot.next()].kind, Kind::finish);
}

TEST_F(AutopilotRoute, ALevelWithoutAFinishHasNoRoute) {
    GameObject* level = GameObject::Create("Level1");
    // The level data has no triggers at all, so the constructor must cope with an empty level and
    // leave the route empty rather than fail.
    CourseAutopilot pilot(*level->AddComponent<game::LevelData>());
    EXPECT_FALSE(pilot.valid());
    EXPECT_TRUE(pilot.route().empty());
}

// Watches the player's vehicle frame by frame: the largest move in one frame, and the highest
// checkpoint count of its level.
struct DriveLog {
    float largestStep = 0.f;
    float topSpeed = 0.f;
    int checkpointsPassed = 0;
};
class DriveWatch : public engine::Component {
public:
    // Shared with the test, which reads the log after the drive has led to another scene and this
    // component may be gone.
    std::shared_ptr<DriveLog> log;
    engine::Ref<game::LevelData> level;
    // Without this the first Update would measure a step from the origin to the car, and the jump
    // check would fail.
    void Start() override { last_ = transform()->position(); }
    void Update() override {
        const Vector3 at = transform()->position();
        log->largestStep = std::max(log->largestStep, glm::length(at - last_));
        last_ = at;
        if (auto* vehicle = GetComponent<engine::VehicleController>())
            log->topSpeed = std::max(log->topSpeed, vehicle->speed());
        // The level is looked up again each frame and skipped once it no longer exists. The
        // highest count is kept, so a level that is reset or left cannot lower the result.
        if (auto* data = level.get()) log->checkpointsPassed = std::max(log->checkpointsPassed, data->checkpointCount);
    }

private:
    Vector3 last_{0.f};
};

class AutopilotCommand : public testing_support::EngineTest {
protected:
    // Tests with several cases call this again for each one, so everything a script needs is set
    // up here: a new engine, the scenes and commands registered, and only then the boot into
    // Splash.
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
        game::RegisterDriveScriptCommands();
        game::RegisterAutopilotScriptCommand();
        engine->Boot("Splash");
    }
    int Run(const std::string& script, std::string& output) {
        std::ostringstream out;
        const int status = engine::RunScriptText(*engine, script, "test", out);
        // Output is appended, so a test that runs two scripts can search both and a failure
        // message shows the whole story.
        output += out.str();
        return status;
    }
    // Puts a watch on the player's vehicle of the level now in play.
    std::shared_ptr<DriveLog> Watch() {
        auto log = std::make_shared<DriveLog>();
        game::InGameManager* manager = game::InGameManager::instance->get();
        // There is a vehicle only after a script has started a level, so Watch has to follow a
        // play-level. The exception fails the test with a reason instead of a null access.
        if (!manager || !manager->myPlayerCar) throw std::runtime_error("expected a player vehicle in play");
        auto* watch = manager->myPlayerCar->AddComponent<DriveWatch>();
        watch->log = log;
        watch->level = manager->myLevelData;
        return log;
    }
};

TEST_F(AutopilotCommand, DrivesTheDefaultVehicleThroughEveryCareerLevelIntoLevelComplete) {
    for (int level = 1; level <= 15; ++level) {
        MakeEngine();
        // Each level starts on a new engine, so nothing in the scene or in-memory store carries
        // over from the level before.
        SetUp();
        std::string out;
        ASSERT_EQ(Run("play-level " + std::to_string(level) + "\n", out), engine::kScriptPassed) << out;
        // Checkpoint count and time limit are copied before the drive, because the autopilot
        // script ends in LevelComplete, where this level is no longer in play.
        const int checkpoints = static_cast<int>(game::InGameManager::instance->get()->myLevelData->checkpoints.size());
        const float levelTime = game::InGameManager::instance->get()->myLevelData->levelTime;
        const std::shared_ptr<DriveLog> log = Watch();
        const int status = Run("autopilot\nexpect-scene LevelComplete\n", out);
        EXPECT_EQ(status, engine::kScriptPassed) << "level " << level << ": expected the finish, output:\n" << out;
        EXPECT_EQ(log->checkpointsPassed, checkpoints) << "level " << level << ": expected every checkpoint passed";
        // On its own wheels: never further in a frame than the speed it had allows.
        EXPECT_LT(log->largestStep, (log->topSpeed + 5.f) / 60.f)
            << "level " << level << ": expected no jump of the vehicle, found a step of " << log->largestStep;
        const auto said = out.find("autopilot: finish reached, ");
        ASSERT_NE(said, std::string::npos) << out;
        // 27 is the length of the searched text including its last space, so the rest begins with
        // the seconds. std::stof reads that number and ignores what follows; a change to the
        // message's wording must change both.
        const float spent = std::stof(out.substr(said + 27));
        EXPECT_LT(spent, levelTime + 2.f) << "level " << level << ": expected the finish within the level's "
                                          << levelTime << " s (and the page 2 s later), found " << spent << " s";
    }
}

TEST_F(AutopilotCommand, OtherVehiclesFinishTheHardLevelsToo) {
    // Heavier, lighter and faster handling on the levels with the widest gaps.
    struct Case {
        int level, vehicle;
    };
    // Level comes first and vehicle second, in the order play-level takes them: Case{12, 3}
    // becomes "play-level 12 3".
    for (const Case c : {Case{12, 3}, Case{15, 6}, Case{14, 13}, Case{11, 18}, Case{13, 12}}) {
        MakeEngine();
        SetUp();
        std::string out;
        const std::string script = "play-level " + std::to_string(c.level) + " " + std::to_string(c.vehicle) +
                                   "\nautopilot\nexpect-scene LevelComplete\n";
        EXPECT_EQ(Run(script, out), engine::kScriptPassed)
            << "vehicle " << c.vehicle << " on level " << c.level << ", output:\n"
            << out;
    }
}

TEST_F(AutopilotCommand, TakesOverAfterTheCheckpointsAlreadyPassed) {
    std::string out;
    // The three frames after the teleport let the gate's trigger notice the car before the count
    // is read below.
    ASSERT_EQ(Run("play-level 4\ndrive 1 0 1\nteleport-to Checkpoint1\nframes 3\n", out), engine::kScriptPassed) << out;
    game::LevelData* level = game::InGameManager::instance->get()->myLevelData.get();
    ASSERT_EQ(level->checkpointCount, 1) << "expected the first gate counted by the teleport";
    const std::shared_ptr<DriveLog> log = Watch();
    EXPECT_EQ(Run("autopilot 60\n", out), engine::kScriptPassed) << out;
    // The log holds the level's own count, not the gates passed while watched: one from the
    // teleport and three driven make 4.
    EXPECT_EQ(log->checkpointsPassed, 4) << out;
}

TEST_F(AutopilotCommand, FailsWithTheReason) {
    struct Case {
        const char* script;
        int status;
        const char* says;
    };
    // Arguments the command cannot use give kScriptError, while a drive that cannot start or does
    // not arrive gives kScriptFailed. The first case has no play-level and so is still in the
    // start-up scenes. The same teleport into water ends level 1 in LevelFail but opens the
    // extra-chance popup on level 4, and the autopilot must report each.
    const Case cases[] = {
        {"autopilot\n", engine::kScriptFailed, "no career level with a player vehicle to drive in scene"},
        {"play-level 15\nautopilot 3\n", engine::kScriptFailed,
         "expected the finish within 3.0 s of game time, found 0/6 checkpoints, vehicle at ("},
        {"play-level 1\nautopilot 0\n", engine::kScriptError, "expected SECONDS above 0, found 0"},
        {"play-level 1\nautopilot soon\n", engine::kScriptError, "expected SECONDS above 0, found soon"},
        {"play-level 1\nautopilot 10 20\n", engine::kScriptError, "usage: autopilot [SECONDS]"},
        {"play-level 1\nteleport-to Water1\nautopilot\n", engine::kScriptFailed, "the drive ended in \"LevelFail\""},
        {"play-level 4\nteleport-to Water1\nautopilot\n", engine::kScriptFailed, "the extra-chance popup opened"},
    };
    // A failed drive leaves its scene or popup behind, so each case gets a new engine.
    for (const Case& c : cases) {
        MakeEngine();
        SetUp();
        std::string out;
        const int status = Run(c.script, out);
        EXPECT_EQ(status, c.status) << c.script << "expected status " << c.status << ", found " << status << ":\n"
                                    << out;
        // Searched as a part of the output, so a message can stop before values that vary, such as
        // the vehicle's position after "at (".
        EXPECT_NE(out.find(c.says), std::string::npos) << c.script << "expected \"" << c.says << "\" in:\n" << out;
    }
}

} // namespace
