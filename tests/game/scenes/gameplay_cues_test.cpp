// The drive cues on the real play scene: a checkpoint flashes the screen and chimes, the flash
// fades and the checkpoint count moves on; the finish shows the "FINISH" banner with its fanfare.
#include "tooling/drive/drive_script_commands.h"
#include "tooling/script/script_runner.h"

#include "game/driving/play/drive_cues.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Drives the game through script text. SetUp boots the engine once and Run does not restart it, so
// a second script carries on from where the first one left the car and the scene.
class GamePlayCues : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
        game::RegisterDriveScriptCommands();
        engine->Boot("Splash");
    }
    int Run(const std::string& script) {
        // Emptied first, so a failure message shows the output of the latest script alone.
        out.str({});
        return engine::RunScriptText(*engine, script, "cues", out);
    }
    std::ostringstream out;
};

TEST_F(GamePlayCues, ACheckpointFlashesAndChimesAndTheFinishShowsItsBanner) {
    // Both cues are checked as hidden before the teleport, which ties the flash seen three frames
    // later to the checkpoint.
    ASSERT_EQ(Run("play-level 1\n"
                  "wait 1\n"
                  "expect-hidden CheckpointFlash\n"
                  "expect-hidden FinishBanner\n"
                  "teleport-to Checkpoint1\n"
                  "frames 3\n"
                  "expect-visible CheckpointFlash\n"
                  "expect-visible Speedometer\n"
                  "expect-text CheckpointText 1/3\n"),
              engine::kScriptPassed)
        << out.str();
    // Fetched after the first script has brought up the play scene and used again after the
    // second, which ends by checking that the scene is still GamePlay.
    game::DriveCues* cues = game::DriveCues::instance->get();
    ASSERT_NE(cues, nullptr);
    ASSERT_NE(cues->checkpointSound.get(), nullptr);
    EXPECT_TRUE(cues->checkpointSound->isPlaying()) << "expected the chime at the checkpoint";
    EXPECT_FALSE(cues->finishSound->isPlaying()) << "expected no fanfare before the finish";

    // The remaining checkpoints are visited in order before the finish, with two frames at each
    // for its trigger to react.
    ASSERT_EQ(Run("wait 0.6\n"
                  "expect-hidden CheckpointFlash\n"
                  "teleport-to Checkpoint2\nframes 2\nteleport-to Checkpoint3\nframes 2\n"
                  "teleport-to Finish\n"
                  "frames 3\n"
                  "expect-visible FinishBanner\n"
                  "expect-text FinishText FINISH\n"
                  "expect-scene GamePlay\n"),
              engine::kScriptPassed)
        << out.str();
    EXPECT_TRUE(cues->finishSound->isPlaying()) << "expected the fanfare at the finish";
}

} // namespace
