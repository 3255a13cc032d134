#pragma once
// Building blocks for the play scene's scenery: coloured boxes, cylinders and spheres, solid or
// trigger, placed by world position and heading. The scene builders compose levels, maps and
// vehicles from these.
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"
#include "game/data/design_node.h"

#include <string>

namespace engine {
class BoxCollider;
}

namespace game::play {

// An empty object at `position` turned `yawDegrees` about the vertical axis.
engine::GameObject* Place(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                          float yawDegrees = 0.f);
// A visible box of `size` centred at `localCenter` of `parent` (no collider).
engine::GameObject* BoxLook(engine::GameObject* parent, const std::string& name, engine::Vector3 localCenter,
                            engine::Vector3 size, engine::Color color);
// The same with a cylinder (diameter size.x, height size.y) or a sphere (diameter size.x).
engine::GameObject* CylinderLook(engine::GameObject* parent, const std::string& name, engine::Vector3 localCenter,
                                 engine::Vector3 size, engine::Color color);
engine::GameObject* SphereLook(engine::GameObject* parent, const std::string& name, engine::Vector3 localCenter,
                               float diameter, engine::Color color);
// A box collider of `size` centred at `center` of the object; a trigger when `trigger`.
engine::BoxCollider* AddBox(engine::GameObject* object, engine::Vector3 size, engine::Vector3 center, bool trigger);

// Design-file places: {"x": .., "z": .. (, "y": ..)} as a ground position, its "yaw" (0 when left out).
engine::Vector3 GroundPoint(const DesignNode& node, engine::Vector3 origin = engine::Vector3(0.f));
float Yaw(const DesignNode& node);

} // namespace game::play
