#pragma once
// The career levels of the play scene: the shared `levelsBase` scenery and the fifteen level
// layouts from assets/levels.json (start point, checkpoints in driving order, finish with
// confetti, fail zones, ramps and cones), each under one level object carrying its LevelData.
#include "engine/core/game_object.h"

namespace game::play {

// Number of levels in assets/levels.json.
int CareerLevelCount();
// The shared ground of every career level (inactive; the play-scene controller switches it on).
engine::GameObject* BuildLevelsBase();
// Level `number` (1-based), inactive.
engine::GameObject* BuildCareerLevel(int number);

} // namespace game::play
