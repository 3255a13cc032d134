#include "game/scenes/gameplay_vehicles.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/art/rider_art.h"
#include "game/art/sound_art.h"
#include "game/art/vehicle_art.h"
#include "game/data/design_data.h"
#include "game/driving/play/enable_superheroes.h"
#include "game/driving/play/vehicle_sounds.h"
#include "game/scenes/gameplay_shapes.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kFile = "vehicles.json";

const nlohmann::json& VehicleData(int index) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& list = At(DesignData(kFile), "vehicles");
    if (!list.is_array() || list.empty()) return empty;
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    return list[i];
}

art::VehicleShape ShapeOf(const std::string& name) {
    using S = art::VehicleShape;
    static const std::pair<const char*, S> shapes[] = {
        {"Hatchback", S::Hatchback}, {"Sedan", S::Sedan}, {"Sports", S::Sports}, {"Suv", S::Suv},
        {"Pickup", S::Pickup},       {"Van", S::Van},     {"Truck", S::Truck},   {"Bus", S::Bus},
        {"Police", S::Police},       {"Taxi", S::Taxi}};
    for (const auto& [key, shape] : shapes)
        if (name == key) return shape;
    return S::Sedan;
}

GameObject* BuildVehicle(int index, const std::string& name) {
    const nlohmann::json& data = VehicleData(index);
    art::VehicleLook look;
    look.shape = ShapeOf(data.value("shape", std::string("Sedan")));
    look.body = ColorOf(At(data, "color"), look.body);

    GameObject* car = GameObject::Create(name);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->mass = data.value("mass", 1200.f);
    body->drag = 0.02f;
    body->angularDrag = 0.3f;

    // The model stands with its wheels on its origin's ground; the vehicle's origin is at the
    // wheel centres, so the model sits one wheel radius lower.
    GameObject* modelRoot = GameObject::Create("Model", car);
    const art::VehicleModel model = art::BuildVehicleModel(modelRoot, look);
    const float radius = model.wheelRadius;
    modelRoot->transform()->SetLocalPosition(Vector3(0.f, -radius, 0.f));

    // The shell: one solid box from just above the road to the top of the body; the cabin is looks only.
    GameObject* shell = GameObject::Create("Body", car);
    const float bottom = 0.15f - radius;
    const float top = model.bodyCenter.y + model.bodySize.y * 0.5f - radius;
    AddBox(shell, Vector3(model.bodySize.x, top - bottom, model.bodySize.z),
           Vector3(0.f, (top + bottom) * 0.5f, model.bodyCenter.z), false);
    // A low centre of mass, so jumps land on the wheels.
    body->SetCenterOfMass(Vector3(0.f, bottom, model.bodyCenter.z));

    auto* controller = car->AddComponent<engine::VehicleController>();
    const float grip = data.value("grip", 1.f);
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* wheelObj = GameObject::Create("Wheel" + std::to_string(i), car);
        wheelObj->transform()->SetLocalPosition(model.wheelPositions[i] - Vector3(0.f, radius, 0.f));
        auto* wheel = wheelObj->AddComponent<engine::WheelCollider>();
        wheel->radius = radius;
        wheel->suspensionDistance = 0.3f;
        wheel->forwardGrip = grip;
        wheel->sidewaysGrip = grip;
        engine::VehicleWheel entry;
        entry.collider = wheel;
        entry.visual = model.wheels[i];
        entry.steer = i < 2; // front left, front right, rear left, rear right
        entry.handbrake = i >= 2;
        controller->wheels.push_back(entry);
    }
    controller->maxEngineTorque = data.value("maxEngineTorque", 2400.f);
    controller->topSpeed = data.value("topSpeed", 30.f);
    controller->maxSteerAngle = data.value("maxSteerAngle", 35.f);
    controller->highSpeedSteerAngle = data.value("highSpeedSteerAngle", 12.f);
    controller->maxBrakeTorque = controller->maxEngineTorque * 1.3f;
    return car;
}

} // namespace

int VehicleCount() {
    const nlohmann::json& list = At(DesignData(kFile), "vehicles");
    return list.is_array() ? static_cast<int>(list.size()) : 0;
}

GameObject* BuildPlayerVehicle(int index) {
    const std::string name = VehicleData(index).value("name", std::string("Vehicle"));
    GameObject* car = BuildVehicle(index, "PlayerCar_" + name);
    car->tag = "Player";
    auto* sounds = car->AddComponent<VehicleSounds>();
    sounds->engineClip = art::EngineSound();
    sounds->squealClip = art::TyreSquealSound();
    car->SetActive(false);
    return car;
}

GameObject* BuildRacerVehicle(int index, const std::string& name) {
    GameObject* car = BuildVehicle(index, name);
    car->GetComponent<engine::VehicleController>()->aiDriven = true;
    return car;
}

GameObject* BuildRiders(GameObject* vehicle) {
    const nlohmann::json& list = At(DesignData(kFile), "riders");
    GameObject* seat = GameObject::Create("Riders", vehicle);
    // On the roof, at a size that reads from the chase camera without hiding the road.
    seat->transform()->SetLocalPosition(Vector3(0.f, 0.75f, -0.3f));
    seat->transform()->SetLocalScale(Vector3(0.55f));
    auto* riders = seat->AddComponent<EnableSuperheroes>();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& r = list[i];
        GameObject* rider = GameObject::Create(r.value("name", std::string("Rider")), seat);
        art::RiderLook look = art::RiderLookFor(static_cast<int>(i));
        look.suit = ColorOf(At(r, "suit"), look.suit);
        look.accent = ColorOf(At(r, "accent"), look.accent);
        art::BuildRiderModel(rider, look);
        rider->SetActive(false);
        riders->superheroes.emplace_back(rider);
    }
    return seat;
}

} // namespace game::play
