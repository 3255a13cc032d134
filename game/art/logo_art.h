#pragma once
// The game's emblem, drawn in code: a gold-rimmed badge with a road running to a low sun and two
// speed streaks. The splash and the start-up page show it above the title.
#include "engine/graphics/sprite.h"

namespace game::art {

// Starts drawing the emblem on a worker thread, so the first frame does not wait for it.
void PrepareLogoEmblem();
// The emblem as a sprite of its own texture (512 × 512, transparent outside the badge); made once,
// waiting for a preparation under way.
engine::SpritePtr LogoEmblem();

} // namespace game::art
