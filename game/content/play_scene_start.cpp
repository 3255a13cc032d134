/*
 * Sets the cars out for the start of play. Start takes the player's car, the level's start trigger
 * and the chase camera from InGameManager, so the manager must hold them by then. Without a
 * manager nothing is placed, and without a start trigger only the camera is aimed.
 */
#include "game/content/play_scene_start.h"

#include "engine/physics/rigidbody.h"
#include "engine/vehicle/chase_camera.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"

namespace game {

namespace {
// Both velocities are cleared so that a car with a Rigidbody begins at rest instead of carrying on
// with earlier motion.
void StandAt(engine::GameObject* car, const engine::Vector3& position, const engine::Quaternion& rotation) {
    car->transform()->SetPosition(position);
    car->transform()->SetRotation(rotation);
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0.f));
        body->SetAngularVelocity(engine::Vector3(0.f));
    }
}
} // namespace

void PlaySceneStart::Start() {
    InGameManager* manager = InGameManager::instance->get();
    if (!manager) return;
    engine::GameObject* car = manager->myPlayerCar.get();
    engine::GameObject* start = nullptr;
    if (LevelData* level = manager->myLevelData.get()) start = level->levelStartTrigger.get();
    if (car && start) StandAt(car, start->transform()->position(), start->transform()->rotation());
    if (start) {
        // Racers line up two lanes either side of the player, a little behind.
        const engine::Vector3 right = start->transform()->right();
        const engine::Vector3 back = -start->transform()->forward();
        // Sideways offsets by racer index; racer 2 stands 8 to the left and 8 behind. An empty
        // entry leaves its slot free, and racers past the fourth are not moved.
        const float lanes[] = {-4.f, 4.f, -8.f, 8.f};
        for (std::size_t i = 0; i < racers.size() && i < 4; ++i)
            if (engine::GameObject* racer = racers[i].get())
                StandAt(racer, start->transform()->position() + right * lanes[i] + back * (i < 2 ? 3.f : 8.f),
                        start->transform()->rotation());
    }
    if (engine::GameObject* chase = manager->chaseCamera.get())
        if (auto* camera = chase->GetComponent<engine::ChaseCamera>())
            if (car) camera->SetTarget(car->transform());
}

} // namespace game
