#pragma once
// The sound on/off toggle as pages carry it: a button named "SoundBtn" with a speaker and a
// muted-speaker icon and the label `Text_Sound`, storing its choice under the one sound key of
// assets/menus.json. Any page may place one.
#include "engine/math/math_types.h"

namespace engine {
class GameObject;
}

namespace game {

class SoundBtn;

// The stored key every toggle uses (design-time, assets/menus.json "sound/SoundString").
const char* SoundKeyName();

// A round toggle (icon inside, label below it) when `round`, else a wide one (icon left, label
// right). Position and size in the parent's units, relative to its centre.
SoundBtn* MakeSoundToggle(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size, bool round);

} // namespace game
