#pragma once
// ChaseCameraControl: the game's operations on the vehicle package's chase camera, on the same
// object: follow the player's vehicle, stop following (stay where it is), back to third person,
// and the package's own next-mode step. Callers reach it through `instance`.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace engine {
class ChaseCamera;
}

namespace game {

class ChaseCameraControl : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<ChaseCameraControl>> instance;

    // Becomes the instance.
    void Awake() override;

    // The camera follows myPlayerCar of the play-scene controller (nothing without one).
    void SetTargetForCamera();
    // The camera stops following and stays where it is.
    void SetCameraTargetToNull();
    // Back to the third-person mode.
    void NormalCam();
    // The package's next enabled mode, after orbit back to third person.
    void NextMode();

    // The package's camera on this object (nullptr without one).
    engine::ChaseCamera* camera() const;
};

} // namespace game
