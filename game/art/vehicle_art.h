#pragma once
// Low-poly vehicles that read well from the chase camera: body, cabin with windows, bumpers,
// head and brake lamps, four wheels (separate objects, so the vehicle package can spin and steer
// them) and, for the police car, a light bar.
#include "engine/core/game_object.h"
#include "engine/graphics/light.h"

#include <array>
#include <vector>

namespace game::art {

enum class VehicleShape { Hatchback, Sedan, Sports, Suv, Pickup, Van, Truck, Bus, Police, Taxi };

struct VehicleLook {
    VehicleShape shape = VehicleShape::Sedan;
    engine::Color body{0.80f, 0.12f, 0.10f, 1.f};
    engine::Color trim{0.14f, 0.14f, 0.16f, 1.f}; // bumpers and sills
    float scale = 1.f;                            // 1: the shape's usual size
};

// A distinct look for each index 0, 1, 2 … (shapes and colours cycle): traffic and the garage.
VehicleLook VehicleLookFor(int index);
// Number of looks before VehicleLookFor repeats.
int VehicleLookCount();

struct VehicleModel {
    engine::Ref<engine::Transform> body;                  // the body object (child of the root)
    std::array<engine::Ref<engine::Transform>, 4> wheels; // front left, front right, rear left, rear right
    std::array<engine::Vector3, 4> wheelPositions{};      // wheel centres, local to the root
    float wheelRadius = 0.35f;
    engine::Vector3 bodyCenter{0.f};                     // local to the root: centre of the body's box
    engine::Vector3 bodySize{1.f};                       // the body's box, for a BoxCollider
    std::vector<engine::Ref<engine::Light>> brakeLights; // red, off until braking
    std::vector<engine::Ref<engine::Light>> headLights;  // warm white, off
    std::vector<engine::Ref<engine::Light>> sirenLights; // police: red then blue, off
};

// Builds the model under `root` (facing +z, wheels on y = 0) and returns its parts.
VehicleModel BuildVehicleModel(engine::GameObject* root, const VehicleLook& look);
// Switches every brake lamp of the model on or off.
void SetBrakeLights(const VehicleModel& model, bool on);

} // namespace game::art
