#pragma once
// MobileButtons: the on-screen driving panel of the play scene. Every frame it reads the touch
// widgets and the device tilt and writes gas, brake, steer, handbrake and boost into every
// player-driven vehicle. It also switches the three steering styles (arrows, tilt, wheel), cycles
// the follow camera through four view presets, steps the chase camera's modes, and carries its
// own pause popup.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class TouchButton;
class TouchSteeringWheel;
class VehicleController;
} // namespace engine

namespace game {

class MobileButtons : public engine::Component {
public:
    std::vector<engine::Ref<engine::VehicleController>> carControllers;

    // On-screen widgets, set by the scene builder.
    engine::Ref<engine::TouchButton> gasButton, brakeButton, leftButton, rightButton, handbrakeButton, NOSButton;
    engine::Ref<engine::TouchSteeringWheel> steeringWheel;
    engine::Ref<engine::GameObject> gearButton;

    // This frame's inputs.
    float gasInput = 0.f;
    float brakeInput = 0.f;
    float leftInput = 0.f;
    float rightInput = 0.f;
    float steeringWheelInput = 0.f;
    float handbrakeInput = 0.f;
    float gyroInput = 0.f;
    float NOSInput = 1.f; // 1 .. 2.5

    engine::Vector3 orgBrakeButtonPos{0.f}; // canvas point where the brake button stood at start

    engine::Ref<engine::GameObject> pausePopUp;
    // The address the popup's more-games button opens: the maker's developer listing.
    std::string moreGamesUrl = "https://play.google.com/store/apps/developer?id=Hero+Drive+Studio";

    engine::Ref<engine::GameObject> myCam; // the follow camera of the play-scene controller
    std::int32_t camChangeValue = 1;       // view preset, 1 .. 4
    engine::Vector3 camInitPos{0.f};
    engine::Quaternion camInitRotation{1.f, 0.f, 0.f, 0.f};
    engine::Ref<engine::Text> camNumberText;

    // Takes the follow camera and its start pose; outside mobile mode hides every control and stops.
    void Start() override;
    // Listens for spawned vehicles and collects the controllers.
    void OnEnable() override;
    // Stops listening.
    void OnDisable() override;
    // Lays the buttons out for the steering style, reads the widgets and feeds the vehicles.
    void Update() override;

    // Steering style: 0 arrow buttons, 1 tilt, 2 steering wheel; other indices change nothing.
    void ChangeController(std::int32_t index);
    // The follow camera's next view preset (2, 3, 4, then back to 1).
    void CameraChange();
    // The chase camera's next mode.
    void ChangeCamera();
    // The chase camera back to third person.
    void NormalCamera();
    void Pause();
    void Resume();
    void Close();
    void Home();
    void Restart();
    void MoreGames();
    void LoadGame(const std::string& levelName);

    void UpdateCamText();
    void GetVehicles();
    void TimeScaleZero();
    // A widget's input this frame, 0 when the widget is missing.
    static float GetInput(const engine::TouchButton* widget);
    static float GetInput(const engine::TouchSteeringWheel* widget);

private:
    void LayOutForStyle();
    void ReadInputs();
    void FeedVehicles();
    void HideAllControls();

    int spawnListener_ = 0;
};

} // namespace game
