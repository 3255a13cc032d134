// The testers' script commands on the real play scene: a headless script starts a career level,
// drives it and reaches the level-complete page; wrong uses fail with a message that says why.
#include "tooling/drive/drive_script_commands.h"
#include "tooling/script/script_runner.h"

#include "engine/vehicle/vehicle_controller.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Runs script text inside the test process on the fixture's own engine, so a test can look at live
// objects such as the player's vehicle once the script has ended. The last test in these cases
// starts the application itself and sees only its exit status and output.
class GamePlayScript : public testing_support::EngineTest {
protected:
    // Both registrations come before the boot and the script, which needs the game's scenes and
    // the drive commands to be known. The boot stops at "Splash", so a script has no player
    // vehicle until it says play-level. Text printed by the runner goes to `output` whether the
    // script passes or not, for use in failure messages.
    int Run(const std::string& script, std::string& output) {
        game::RegisterGameContent();
        game::RegisterDriveScriptCommands();
        engine->Boot("Splash");
        std::ostringstream out;
        const int status = engine::RunScriptText(*engine, script, "test", out);
        output = out.str();
        return status;
    }
};

// The checkpoints must be taken in order: Checkpoint2 is not an active object when a level starts,
// so teleporting to it is a failure until Checkpoint1 has been passed. Game time runs after each
// teleport (a drive, two frames or a wait) so the trigger can act before the vehicle is moved on.
// The last wait covers the delay before the finish page loads.
TEST_F(GamePlayScript, StartsACareerLevelDrivesItAndReachesLevelComplete) {
    std::string out;
    const int status = Run("play-level 1 3\n"
                           "expect-scene GamePlay\n"
                           "drive 1 0 2.5\n"
                           "teleport-to Checkpoint1\n"
                           "drive 0.6 -0.3 1\n"
                           "teleport-to Checkpoint2\n"
                           "frames 2\n"
                           "teleport-to Checkpoint3\n"
                           "frames 2\n"
                           "teleport-to Finish\n"
                           "wait 2.5\n"
                           "expect-scene LevelComplete\n",
                           out);
    EXPECT_EQ(status, engine::kScriptPassed) << "expected the script to pass, output:\n" << out;
    EXPECT_NE(out.find("scene: GamePlay -> LevelComplete"), std::string::npos) << "output:\n" << out;
    // Driving moved the vehicle forward from the start at the origin.
    const auto drove = out.find("drive: ");
    // Needed before the next check, which looks for text that must be absent and would also pass
    // if no drive had been reported.
    ASSERT_NE(drove, std::string::npos) << "expected a drive report, output:\n" << out;
    // Covers both drive commands of the script, since a zero speed in either report would be
    // found.
    EXPECT_EQ(out.find("drive: 0 km/h"), std::string::npos) << "expected the vehicle moving, output:\n" << out;
}

TEST_F(GamePlayScript, HoldingTheOnScreenGasPedalDrivesAndTheViewButtonCyclesPresets) {
    std::string out;
    const int status = Run("play-level 2 4\n"
                           "wait 1\n"
                           "hold GasBtn 2\n"
                           "tap CameraBtn\n"
                           "expect-text NumberText 2\n",
                           out);
    // Stops the test here on a failed script, because PlayerVehicle() below throws when there is
    // no play scene with a vehicle.
    ASSERT_EQ(status, engine::kScriptPassed) << out;
    const float speed = gameplay_test::PlayerVehicle().speed();
    // Courses run towards +z from a start at the origin, so z alone tells how far the vehicle has
    // come.
    const float z = gameplay_test::PlayerVehicle().transform()->position().z;
    EXPECT_GT(speed, 4.f) << "expected the held pedal to drive the vehicle, found speed " << speed;
    EXPECT_GT(z, 3.f) << "expected the vehicle to have left the start, found z " << z;
}

// A bad line is a script error (2), like the runner's own commands; a check that does not hold fails (1).
TEST_F(GamePlayScript, WrongUsesSayWhyAndTellABadLineFromAFailedCheck) {
    // One script with the status it must return and a piece of text its output must contain.
    struct Case {
        const char* script;
        int status;
        const char* says;
    };
    // A value of 2 for GAS or a word in its place is wrong in any scene, so it is an error.
    // Driving with no vehicle or naming an object that is not active is a well-formed line that
    // the current scene cannot satisfy, so it is a failure.
    const Case cases[] = {
        {"drive 1 0 1\n", engine::kScriptFailed, "no player vehicle"},
        {"play-level 1\ndrive 2 0 1\n", engine::kScriptError, "expected GAS and STEER from -1 to 1"},
        {"play-level 1\ndrive fast 0 1\n", engine::kScriptError, "usage: drive GAS STEER SECONDS"},
        {"play-level 1\nteleport-to Checkpoint2\n", engine::kScriptFailed, "no active object named \"Checkpoint2\""},
        {"play-level 1\nteleport-to\n", engine::kScriptError, "usage: teleport-to OBJECTNAME"},
        {"play-level 16\n", engine::kScriptError, "expected a level from 1 to 15, found 16"},
    };
    for (const Case& c : cases) {
        // Run() boots on `engine`, so this comes first; a new one for each case keeps a level
        // started by one script out of the next.
        MakeEngine();
        std::string out;
        const int status = Run(c.script, out);
        EXPECT_EQ(status, c.status) << c.script << "expected status " << c.status << ", found " << status << ":\n"
                                    << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.script << "expected \"" << c.says << "\" in:\n" << out;
    }
}

// The real binary: `herodrive --headless --script` starts level 3, drives it on the pad and
// through its checkpoints, and exits 0 at the level-complete page.
TEST(GamePlayBinary, HeadlessScriptDrivesACareerLevelToLevelComplete) {
    testing_support::TempDir dir;
    const std::filesystem::path script = dir.path() / "career.txt";
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before the application opens it.
    std::ofstream(script) << "play-level 3 2\n"
                             "drive 1 0 2\n"
                             "teleport-to Checkpoint1\n"
                             "drive 1 -0.2 1\n"
                             "teleport-to Checkpoint2\n"
                             "drive 1 0.2 1\n"
                             "teleport-to Checkpoint3\n"
                             "drive 1 0 1\n"
                             "teleport-to Finish\n"
                             "wait 2.5\n"
                             "expect-scene LevelComplete\n";
    // HERODRIVE_APP_PATH has to be a string literal, as it is joined to its neighbours at compile
    // time. The quotes keep paths with spaces in one piece.
    const auto run = testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --data-dir \"" +
                                                 dir.path().string() + "\" --script \"" + script.string() + "\"");
    const std::string& out = run.output;
    // Tells an application that did not run from one that ran and reported a failed script, which
    // the next check covers.
    ASSERT_NE(run.status, -1) << "expected " << HERODRIVE_APP_PATH << " to start and exit, output:\n" << out;
    EXPECT_EQ(run.status, 0) << "expected the script to pass, output:\n" << out;
    EXPECT_NE(out.find("scene: GamePlay -> LevelComplete"), std::string::npos) << out;
}

} // namespace
