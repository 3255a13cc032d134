#pragma once
// The garage's showroom: a dark studio floor with a lit turntable in the middle, light bars
// behind it, a sun and ambient light, and a camera framing the turntable from the side so that
// the vehicle row of the vehicle page slides across the view. Both garage pages stand on it.
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"
#include "game/data/design_node.h"

namespace game {
class Turntable;
}

namespace game::garage {

struct ShowroomStage {
    engine::GameObject* row = nullptr; // vehicles and riders go here (local positions of the page's moves)
    Turntable* turntable = nullptr;    // add platters to turn with the disc
    engine::Vector3 onShow{0.f};       // the turntable's centre, local to `row`
};

// Builds the stage around the on-show spot. `framing` is one entry of assets/garage.json: the
// camera's distance, height, aim and field of view, and the turntable's rate.
ShowroomStage BuildShowroomStage(const DesignNode& framing);

} // namespace game::garage
