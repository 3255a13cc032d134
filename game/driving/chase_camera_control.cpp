#include "game/driving/chase_camera_control.h"

#include "engine/core/game_object.h"
#include "game/driving/in_game_manager.h"

namespace game {

engine::AppStatic<engine::Ref<ChaseCameraControl>> ChaseCameraControl::instance;

void ChaseCameraControl::Awake() { instance = engine::Ref<ChaseCameraControl>(this); }

// PENDING: forwards to the vehicle package's chase camera once engine/vehicle lands.
void ChaseCameraControl::SetTargetForCamera() {}
void ChaseCameraControl::SetCameraTargetToNull() {}
void ChaseCameraControl::NormalCam() {}
void ChaseCameraControl::NextMode() {}

} // namespace game
