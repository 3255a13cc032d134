#pragma once
// Small builders for the drive's tests: a player vehicle body, trigger volumes, and a play-scene
// controller wired to the pages it needs, all real objects on real physics.
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <string>

namespace game {
class InGameManager;
}

namespace drive_test {

// A box body tagged "Player" standing at `position` (kinematic, so tests place it exactly).
engine::GameObject* MakePlayerBody(const std::string& name, engine::Vector3 position, bool kinematic = true);
// A four-wheeled player vehicle (VehicleController over WheelColliders) standing at `position`, and
// under it, when `ground` is set, a wide static road.
engine::GameObject* MakeWheeledCar(const std::string& name, engine::Vector3 position, bool ground = true);
// A static trigger box.
engine::GameObject* MakeTriggerBox(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   engine::GameObject* parent = nullptr);
// A play-scene controller with every page and read-out it touches (popup with its bar, pause
// page, mission page, timers, ticks, reset buttons), each a named interface object; the pause,
// close and character buttons route to OnButtonClickEvent.
game::InGameManager* MakeManager();
// A career level object with LevelData: a start trigger at the origin and `checkpoints`
// inactive checkpoints 20 units apart along z.
engine::GameObject* MakeLevel(const std::string& name, float levelTime, int checkpoints);

} // namespace drive_test
