#pragma once
// PlaySceneStart: the play scene's last start step, after the controller has chosen the vehicle
// and the level: it stands the vehicle on the level's start point and points the chase camera
// at it, and lines the race opponents up beside it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace game {

class PlaySceneStart : public engine::Component {
public:
    // Opponents of a race, placed beside the start point in this order.
    std::vector<engine::Ref<engine::GameObject>> racers;

    // Places the vehicle (and racers) at the start and aims the chase camera.
    void Start() override;
};

} // namespace game
