#pragma once
// The test drive's overlay over a driving scene: buttons that switch the controller type and
// the steering style, the camera mode (also C), the way back to the menu (also the back key), the
// speed, and — in mobile mode — on-screen pedals and steering that drive the player's vehicle.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <string>

namespace engine {
class ChaseCamera;
class GameObject;
class Text;
class VehicleController;
} // namespace engine

namespace game {

// An on-screen control held by a pointer: a pedal (held or not) or a steering wheel (turned by
// dragging around its centre). Each follows the one pointer that pressed it, so fingers on the
// gas and on the wheel work together.
class TouchControl : public engine::Component {
public:
    enum class Kind { Pedal, Wheel };
    Kind kind = Kind::Pedal;
    float maxWheelAngle = 120.f;    // degrees of wheel turn for full lock
    float wheelReturnSpeed = 360.f; // degrees per second back to centre once let go

    bool held() const { return pointer_ >= 0; }
    // Pedal: 1 while held. Wheel: -1 … 1, turned right positive.
    float value() const;

    // Takes the pointer that pressed the control.
    void OnPointerDown(const engine::PointerEventData& data) override;
    // Lets it go when that pointer lifts.
    void OnPointerUp(const engine::PointerEventData& data) override;
    // Follows the pointer (wheel angle) and turns the wheel graphic.
    void Update() override;
    // Lets go when hidden, so a pedal never sticks down.
    void OnDisable() override;

private:
    int pointer_ = -1;
    float angle_ = 0.f;      // wheel, degrees, right positive
    float grabAngle_ = 0.f;  // pointer's angle around the centre when grabbed
    float startAngle_ = 0.f; // wheel angle when grabbed
    float PointerAngle(engine::Vector2 position) const;
};

class TestDriveOverlay : public engine::Component {
public:
    std::string menuScene = "MenuScene";
    float steerButtonSpeed = 3.f; // how fast the steer buttons swing the input to full lock, per second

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
    engine::Ref<TouchControl> gas, brake, left, right, wheel, handbrake;

private:
    void ShowState();
    engine::Ref<engine::VehicleController> player_;
    engine::Ref<engine::ChaseCamera> camera_;
    float buttonSteer_ = 0.f;
    int shownSpeed_ = -1;
};

// Adds the overlay to the scene being built (call from its builder, once).
TestDriveOverlay* AddTestDriveOverlay();

// Display names, for the labels and for tests.
const char* ControllerTypeName();
const char* SteeringStyleName();
const char* CameraModeName(int mode);

} // namespace game
