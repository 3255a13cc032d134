#include "game/scenes/gameplay_vehicles.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/enable_superheroes.h"
#include "game/scenes/design_data.h"
#include "game/scenes/gameplay_shapes.h"

#include <algorithm>
#include <array>
#include <string>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kFile = "vehicles.json";
const Color kTyre{0.08f, 0.08f, 0.09f, 1.f};
const Color kGlass{0.35f, 0.55f, 0.75f, 1.f};

const nlohmann::json& VehicleData(int index) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& list = At(DesignData(kFile), "vehicles");
    if (!list.is_array() || list.empty()) return empty;
    const auto i = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1));
    return list[i];
}

GameObject* BuildVehicle(int index, const std::string& name) {
    const nlohmann::json& data = VehicleData(index);
    const Vector3 size =
        SizeOf(data.value("size", nlohmann::json()), Vector3(4.4f, 1.8f, 1.4f)); // length, width, height
    const float length = size.x, width = size.y, height = size.z;
    const float radius = data.value("wheelRadius", 0.35f);
    const Color paint = ColorOf(data.value("color", nlohmann::json()), Color(0.8f, 0.1f, 0.1f, 1.f));

    GameObject* car = GameObject::Create(name);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->mass = data.value("mass", 1200.f);
    body->drag = 0.02f;
    body->angularDrag = 0.3f;

    // The shell: one solid box from just above the wheel centres; the cabin is looks only.
    const float bottom = -0.1f;
    GameObject* shell = GameObject::Create("Body", car);
    AddBox(shell, Vector3(width, height * 0.55f, length), Vector3(0.f, bottom + height * 0.275f, 0.f), false);
    BoxLook(shell, "Paint", Vector3(0.f, bottom + height * 0.275f, 0.f), Vector3(width, height * 0.55f, length), paint);
    BoxLook(shell, "Cabin", Vector3(0.f, bottom + height * 0.75f, -length * 0.08f),
            Vector3(width * 0.86f, height * 0.45f, length * 0.5f), kGlass);

    // Body centre of mass low, so jumps land on the wheels.
    body->SetCenterOfMass(Vector3(0.f, -0.15f, 0.f));

    auto* controller = car->AddComponent<engine::VehicleController>();
    const float axle = length * 0.5f - radius * 1.2f;
    const float track = width * 0.5f - radius * 0.35f;
    const std::array<Vector3, 4> spots = {Vector3(-track, 0.f, axle), Vector3(track, 0.f, axle),
                                          Vector3(-track, 0.f, -axle), Vector3(track, 0.f, -axle)};
    const float grip = data.value("grip", 1.f);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        GameObject* wheelObj = GameObject::Create("Wheel" + std::to_string(i), car);
        wheelObj->transform()->SetLocalPosition(spots[i]);
        auto* wheel = wheelObj->AddComponent<engine::WheelCollider>();
        wheel->radius = radius;
        wheel->suspensionDistance = 0.3f;
        wheel->forwardGrip = grip;
        wheel->sidewaysGrip = grip;
        // The visual wheel: a pivot posed from the collider, the tyre turned to roll about x.
        GameObject* pivot = GameObject::Create("WheelLook" + std::to_string(i), car);
        GameObject* tyre = CylinderLook(pivot, "Tyre", Vector3(0.f), Vector3(radius * 2.f, 0.3f, 0.f), kTyre);
        tyre->transform()->SetLocalEulerAngles(Vector3(0.f, 0.f, 90.f));
        engine::VehicleWheel entry;
        entry.collider = wheel;
        entry.visual = pivot->transform();
        entry.steer = i < 2;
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
    seat->transform()->SetLocalPosition(Vector3(0.f, 0.9f, -0.3f));
    auto* riders = seat->AddComponent<EnableSuperheroes>();
    const Color skin{0.93f, 0.76f, 0.62f, 1.f};
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& r = list[i];
        GameObject* rider = GameObject::Create(r.value("name", std::string("Rider")), seat);
        const Color suit = ColorOf(r.value("suit", nlohmann::json()), Color(0.2f, 0.3f, 0.8f, 1.f));
        const Color accent = ColorOf(r.value("accent", nlohmann::json()), Color(0.8f, 0.1f, 0.1f, 1.f));
        BoxLook(rider, "Torso", Vector3(0.f, 0.45f, 0.f), Vector3(0.5f, 0.6f, 0.3f), suit);
        BoxLook(rider, "Belt", Vector3(0.f, 0.17f, 0.f), Vector3(0.52f, 0.08f, 0.32f), accent);
        SphereLook(rider, "Head", Vector3(0.f, 0.95f, 0.f), 0.34f, skin);
        BoxLook(rider, "Cape", Vector3(0.f, 0.45f, -0.2f), Vector3(0.55f, 0.7f, 0.04f), accent);
        rider->SetActive(false);
        riders->superheroes.emplace_back(rider);
    }
    return seat;
}

} // namespace game::play
