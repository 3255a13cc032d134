#pragma once
// VehicleSettings: the vehicle package's global control settings, one set per run of the app
// (a new Engine starts from the defaults). The on-screen controls read and write them.
namespace engine {

enum class ControllerType { mobile, keyboard, gamepad };

struct VehicleSettings {
    ControllerType controllerType = ControllerType::mobile;
    bool steerWithWheel = false; // the on-screen steering wheel steers
    bool steerByTilt = false;    // tilting the device steers
    float tiltSensitivity = 2.5f;

    // The settings of this run.
    static VehicleSettings& Instance();
};

} // namespace engine
