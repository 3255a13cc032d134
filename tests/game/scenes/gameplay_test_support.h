#pragma once
// Helpers for whole-scene tests of "GamePlay": start the scene in a mode, and drive the player's
// vehicle on real physics the way a game pad would, steering at a point.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class VehicleController;
}
namespace game {
class InGameManager;
}

namespace gameplay_test {

// Sets mode, level (1-based) and vehicle slot, registers the game and boots "GamePlay".
void StartGamePlay(engine::Engine& engine, int mode, int level, int vehicle = 0);
game::InGameManager& Manager();
engine::VehicleController& PlayerVehicle();

// Drives frame by frame towards `target()` (re-read every frame) until `done()` or the scene
// changes or `seconds` of game time pass, never faster than `speedCap()` when given; returns the
// game time spent.
float DriveTowards(engine::Engine& engine, const std::function<engine::Vector3()>& target,
                   const std::function<bool()>& done, float seconds, float topShare = 1.f,
                   const std::function<float()>& speedCap = {});
// The points a driver aims at on a career level, in driving order: for every ramp a run-up, its
// foot and its top, then every checkpoint and the finish, ordered along the course (the courses
// run towards +z).
std::vector<engine::Vector3> CourseLine();
// Drives the course line; a point counts as passed once the vehicle is level with it.
void DriveCourse(engine::Engine& engine, const std::function<bool()>& everyFrame, float seconds);
// The pad lets go.
void ReleasePad(engine::Engine& engine);

// How a drive of a career level under the course driver ended.
struct CourseOutcome {
    enum class End { finished, failed, timedOut, unfinished };
    End end = End::unfinished;
    float timeLeft = 0.f; // on the level timer when the drive ended
    int passed = 0;       // checkpoints passed
    int checkpoints = 0;  // checkpoints on the level
    engine::Vector3 at{0.f};
    std::string where; // for a fail: the fail zone nearest the vehicle and where it stood in it
};
// Starts career level `level` on vehicle slot `vehicle` and drives its course line until the
// finish page, a fail or the end of the level's time.
CourseOutcome DriveCareerLevel(engine::Engine& engine, int level, int vehicle);
// One short table cell: "+12.3" (finished, seconds left), "F r3 side", "T/O 4/6".
std::string Describe(const CourseOutcome& outcome);

} // namespace gameplay_test
