/*
 * Marks its own object as persistent when it wakes.
 */
#include "game/state/dont_destroy_on_load.h"

#include "engine/core/game_object.h"

namespace game {

// The engine prefix is needed, because the bare name means this class.
void DontDestroyOnLoad::Awake() { engine::DontDestroyOnLoad(gameObject()); }

} // namespace game
