#pragma once
// CourseAutopilot: a driver for testers that takes the player's vehicle over the rest of a
// career level on its own inputs, as a player with a game pad would: it steers at the next point
// of the course — a ramp's run-up, foot and top (to meet the ramp straight), then the next
// checkpoint — eases off before bends and ramps, and drives on to the finish, where it brakes.
// It follows the line through those points (aiming a little ahead on it, less near ramps) and
// never moves the vehicle itself. The `autopilot` script command runs it frame by frame.
#include "engine/math/math_types.h"

#include <vector>

namespace engine {
class GameObject;
class VehicleController;
} // namespace engine

namespace game {

class LevelData;

class CourseAutopilot {
public:
    struct Point {
        enum class Kind { rampRunUp, rampFoot, rampTop, checkpoint, finish };
        engine::Vector3 at{0.f};
        Kind kind = Kind::checkpoint;
        int checkpoint = -1;           // index in LevelData::checkpoints for a checkpoint
        engine::Vector3 approach{0.f}; // unit direction (flat) from the previous point to this one
        float turn = 0.f;              // degrees the route turns at this point
    };
    struct Inputs {
        float gas = 0.f;   // 0 … 1
        float brake = 0.f; // 0 … 1
        float steer = 0.f; // -1 … 1
    };

    // Plans the route of the level that carries `level`: start, checkpoints in order and the
    // finish (its triggers), with the level's ramps (its children named "Ramp…", heading along
    // their forward) placed on the leg they stand on.
    explicit CourseAutopilot(const LevelData& level);

    // False when the level has no finish to drive to.
    bool valid() const { return valid_; }
    const std::vector<Point>& route() const { return route_; }
    // Index of the point aimed at next (route().size() once the finish is passed).
    std::size_t next() const { return next_; }
    bool finishPassed() const { return next_ >= route_.size(); }

    // This frame's inputs for `vehicle` with `checkpointsPassed` counted by the level; moves on
    // along the route as the vehicle draws level with each point, and back to a checkpoint
    // whose gate it missed.
    Inputs Drive(const engine::VehicleController& vehicle, int checkpointsPassed);

private:
    void StartAt(int checkpointsPassed, const engine::Vector3& vehicleAt);
    void Advance(const engine::Vector3& vehicleAt, int checkpointsPassed);
    float SpeedCap(const engine::Vector3& vehicleAt) const;
    // The point `lookahead` units ahead of the vehicle's place on the route's line; on a ramp it
    // stays on the ramp's own line.
    engine::Vector3 AimPoint(const engine::Vector3& vehicleAt, float lookahead) const;

    std::vector<Point> route_;
    engine::Vector3 start_{0.f}; // where the route begins: the level's start point
    std::size_t next_ = 0;
    bool started_ = false;
    bool valid_ = false;
    int returningTo_ = -1; // the missed checkpoint being driven back to, or -1
};

} // namespace game
