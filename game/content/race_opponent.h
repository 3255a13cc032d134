#pragma once
// RaceOpponent: drives an AI vehicle through a list of waypoints (a career layout's checkpoints
// and finish) by steering at the next one; it slows for sharp turns and stops after the last.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cstddef>
#include <vector>

namespace engine {
class VehicleController;
}

namespace game {

class RaceOpponent : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> waypoints; // design-time, in driving order
    float skill = 0.9f;                                     // design-time share of full throttle on the straights
    float reachDistance = 7.f;                              // design-time: how close counts as through a waypoint

    std::size_t nextWaypoint() const { return next_; }
    bool finished() const { return next_ >= waypoints.size(); }

    // Takes the vehicle on this object.
    void Awake() override;
    // Steers and throttles towards the next waypoint.
    void Update() override;

private:
    engine::Ref<engine::VehicleController> vehicle_;
    std::size_t next_ = 0;
};

} // namespace game
