/*
 * Passes the game's camera requests on to the chase camera component beside it. The component is
 * looked up at each call, and a request does nothing when it is absent.
 */
#include "game/driving/cameras/chase_camera_control.h"

#include "engine/core/game_object.h"
#include "engine/vehicle/chase_camera.h"
#include "game/driving/play/in_game_manager.h"

namespace game {

engine::AppStatic<engine::Ref<ChaseCameraControl>> ChaseCameraControl::instance;

void ChaseCameraControl::Awake() { instance = engine::Ref<ChaseCameraControl>(this); }

engine::ChaseCamera* ChaseCameraControl::camera() const { return GetComponent<engine::ChaseCamera>(); }

void ChaseCameraControl::SetTargetForCamera() {
    engine::ChaseCamera* chase = camera();
    InGameManager* manager = InGameManager::instance->get();
    if (!chase || !manager) return;
    // The transform is handed over once, so a new player car needs another call. Without a car the
    // camera keeps its current target.
    if (engine::GameObject* car = manager->myPlayerCar.get()) chase->SetTarget(car->transform());
}

void ChaseCameraControl::SetCameraTargetToNull() {
    if (engine::ChaseCamera* chase = camera()) chase->ClearTarget();
}

void ChaseCameraControl::NormalCam() {
    if (engine::ChaseCamera* chase = camera()) chase->SetMode(engine::ChaseCamera::Mode::thirdPerson);
}

void ChaseCameraControl::NextMode() {
    if (engine::ChaseCamera* chase = camera()) chase->NextMode();
}

} // namespace game
