#pragma once
// The roadside of a career course: rails along the road, street lamps, trees off the road and
// hills on the horizon, in the look of the level's theme (assets/levels.json "themes"). Scenery
// is decoration only: it carries no collider and keeps clear of the road, the fail zones, the
// ramps and the start and finish areas, so it never changes how a course drives.
#include "engine/core/game_object.h"
#include "game/data/design_node.h"

namespace game::play {

// The theme named by `level`'s "theme"; a missing node (the built-in look) when it names none or
// an unknown one (logged).
DesignNode CourseTheme(const DesignNode& level);
// Builds the scenery of `level` (its JSON entry) under a child "Scenery" of `levelObject` and puts
// a LevelTheme on `levelObject` that sets the sky and light when the level is switched on.
void BuildCourseScenery(engine::GameObject* levelObject, const DesignNode& level, int number);

} // namespace game::play
