#pragma once
// The test drive's overlay over a driving scene: buttons that switch the controller type and
// the steering style, the camera mode (also C), the way back to the menu (also the back key), the
// speed, and — in mobile mode — the vehicle package's on-screen pedals, steer buttons and wheel
// driving the player's vehicle (several fingers at once).
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <string>
#include <string_view>

namespace engine {
class ChaseCamera;
class GameObject;
class Text;
class TouchButton;
class TouchSteeringWheel;
class VehicleController;
} // namespace engine

namespace game {

class TestDriveOverlay : public engine::Component {
public:
    std::string menuScene = "MenuScene";

    // Finds the player's vehicle (the first not driven by AI) and the chase camera.
    void Start() override;
    // Keys (C, back), on-screen controls into the vehicle in mobile mode, labels.
    void Update() override;

    // The three switches, also bound to the overlay's buttons.
    void NextControllerType();
    void NextSteeringStyle();
    void NextCameraMode();
    void BackToMenu();

    // The vehicle the overlay drives, once started (nullptr when the scene has none).
    engine::VehicleController* player() const;

    // Set by AddTestDriveOverlay.
    engine::Ref<engine::Text> controllerLabel, steeringLabel, cameraLabel, speedLabel;
    engine::Ref<engine::GameObject> mobileControls, steerButtons, steerWheel;
    engine::Ref<engine::TouchButton> gas, brake, left, right, handbrake;
    engine::Ref<engine::TouchSteeringWheel> wheel;

private:
    void ShowState();
    engine::Ref<engine::VehicleController> player_;
    engine::Ref<engine::ChaseCamera> camera_;
    int shownSpeed_ = -1;
};

// Adds the overlay to the scene being built (call from its builder, once).
TestDriveOverlay* AddTestDriveOverlay();

// Display names, for the labels and for tests.
std::string_view ControllerTypeName();
const char* SteeringStyleName();
const char* CameraModeName(int mode);

} // namespace game
