#pragma once
// The crash sound of the player's vehicle, tuned in assets/crash_sound.json.
namespace engine {
class GameObject;
}

namespace game::play {

// Puts a CrashSound with the tuned numbers on `vehicle` (call while the scene is built, before the
// vehicle wakes).
void AddCrashSound(engine::GameObject* vehicle);

} // namespace game::play
