/*
 * Builds drivable vehicles and their riders from design data joined with art models. Player and
 * racer vehicles go through the same BuildVehicle, which makes the model first and then fits the
 * collider, wheels and centre of mass to the model's measurements; the two public builders differ
 * only in what they add afterwards. Looks and names are read by index through the same helpers as
 * the handling, so one slot number stands for one vehicle throughout. Riders are built separately
 * and attached to a vehicle that already exists.
 */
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
#include "game/driving/play/wheel_effects.h"
#include "game/scenes/gameplay_shapes.h"
#include "game/scenes/vehicle_crash_sound.h"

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

// More vehicles or riders than the garage pages show are left out (and logged).
constexpr std::size_t kMaxVehicles = 64;

std::vector<DesignNode> Vehicles() { return DesignNode::Root(kFile)["vehicles"].Items(kMaxVehicles); }

// Returns a usable node for whatever index comes in. With three vehicles, -1 gives slot 0 and 7
// gives slot 2. An empty list gives an optional node without data, so callers are left with the
// fallbacks they pass, such as 1200 for the mass. The empty check has to come first, because the
// clamp's upper bound would otherwise be -1.
DesignNode VehicleData(int index) {
    const std::vector<DesignNode> list = Vehicles();
    if (list.empty()) return DesignNode(nullptr, kFile, "vehicles").Optional();
    return list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// The match is exact, including capitals: "Suv" is found, "SUV" is not and ends as a sedan like
// any other unlisted name.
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

std::vector<DesignNode> Riders() { return DesignNode::Root(kFile)["riders"].Items(kMaxVehicles); }

GameObject* BuildVehicle(int index, const std::string& name) {
    const DesignNode data = VehicleData(index);
    const art::VehicleLook look = PlayerVehicleLook(index);

    GameObject* car = GameObject::Create(name);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->mass = data.Float("mass", 1200.f, {50.f, 50000.f});
    body->drag = 0.02f;
    body->angularDrag = 0.3f;

    // The model stands with its wheels on its origin's ground; the vehicle's origin is at the
    // wheel centres, so the model sits one wheel radius lower.
    GameObject* modelRoot = GameObject::Create("Model", car);
    // Must run before the shell and the wheels are made: body size, wheel radius and wheel
    // positions all come from the returned model.
    const art::VehicleModel model = art::BuildVehicleModel(modelRoot, look);
    const float radius = model.wheelRadius;
    modelRoot->transform()->SetLocalPosition(Vector3(0.f, -radius, 0.f));

    // The shell: one solid box from just above the road to the top of the body; the cabin is looks only.
    GameObject* shell = GameObject::Create("Body", car);
    // Heights here are measured from the wheel centres, so the radius is taken off. With radius
    // 0.4 the bottom is -0.25, which is 0.15 above the road. A body centred at 0.8 and 0.6 high
    // gives a top of 0.7, hence a box 0.95 high centred at 0.225.
    const float bottom = 0.15f - radius;
    const float top = model.bodyCenter.y + model.bodySize.y * 0.5f - radius;
    AddBox(shell, Vector3(model.bodySize.x, top - bottom, model.bodySize.z),
           Vector3(0.f, (top + bottom) * 0.5f, model.bodyCenter.z), false);
    // A low centre of mass, so jumps land on the wheels.
    body->SetCenterOfMass(Vector3(0.f, bottom, model.bodyCenter.z));

    auto* controller = car->AddComponent<engine::VehicleController>();
    const float grip = data.Float("grip", 1.f, {0.05f, 10.f});
    // The order of the model's four wheels matters: index i picks both the position and the
    // visual, and decides whether the wheel steers or takes the handbrake.
    for (std::size_t i = 0; i < 4; ++i) {
        GameObject* wheelObj = GameObject::Create("Wheel" + std::to_string(i), car);
        // The model's wheel positions count from the ground, so the same radius taken off the
        // model root is taken off here. Leaving it out would put the colliders one radius above
        // the wheels they move.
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
    controller->maxEngineTorque = data.Float("maxEngineTorque", 2400.f, {0.f, 100000.f});
    controller->topSpeed = data.Float("topSpeed", 30.f, {1.f, 200.f});
    controller->maxSteerAngle = data.Float("maxSteerAngle", 35.f, {0.f, 60.f});
    controller->highSpeedSteerAngle = data.Float("highSpeedSteerAngle", 12.f, {0.f, 60.f});
    // Braking follows the engine: the default torque of 2400 gives 3120, so tuning maxEngineTorque
    // changes the stopping distance as well.
    controller->maxBrakeTorque = controller->maxEngineTorque * 1.3f;
    car->AddComponent<WheelEffects>(); // after the wheels: it takes them from the controller
    return car;
}

} // namespace

// Counts what Vehicles() returns, so the result stops at kMaxVehicles however long the list is.
int VehicleCount() { return static_cast<int>(Vehicles().size()); }

art::VehicleLook PlayerVehicleLook(int index) {
    const DesignNode data = VehicleData(index);
    art::VehicleLook look;
    look.shape = ShapeOf(data.String("shape", "Sedan"));
    look.body = data["color"].Rgb(look.body);
    return look;
}

std::string PlayerVehicleName(int index) { return VehicleData(index).String("name", "Vehicle"); }

int RiderCount() { return static_cast<int>(Riders().size()); }

// Starts from the art's own look for the index and lets the design data replace suit and accent
// separately. An index outside the list keeps the art look; it is not clamped as it is for
// vehicles.
art::RiderLook PlayerRiderLook(int index) {
    art::RiderLook look = art::RiderLookFor(index);
    const std::vector<DesignNode> list = Riders();
    if (index < 0 || index >= static_cast<int>(list.size())) return look;
    const DesignNode& r = list[static_cast<std::size_t>(index)];
    look.suit = r["suit"].Optional().Rgb(look.suit);
    look.accent = r["accent"].Optional().Rgb(look.accent);
    return look;
}

std::string PlayerRiderName(int index) {
    const std::vector<DesignNode> list = Riders();
    if (index < 0 || index >= static_cast<int>(list.size())) return "Rider";
    return list[static_cast<std::size_t>(index)].String("name", "Rider");
}

GameObject* BuildPlayerVehicle(int index) {
    GameObject* car = BuildVehicle(index, "PlayerCar_" + PlayerVehicleName(index));
    car->tag = "Player";
    auto* sounds = car->AddComponent<VehicleSounds>();
    sounds->engineClip = art::EngineSound();
    sounds->squealClip = art::TyreSquealSound();
    AddCrashSound(car);
    // Switched off last, once everything is attached; whoever uses the car has to activate it.
    car->SetActive(false);
    return car;
}

GameObject* BuildRacerVehicle(int index, const std::string& name) {
    GameObject* car = BuildVehicle(index, name);
    // The controller is there for certain, since BuildVehicle adds one to every car.
    car->GetComponent<engine::VehicleController>()->aiDriven = true;
    return car;
}

GameObject* BuildRiders(GameObject* vehicle) {
    const std::size_t riderCount = Riders().size();
    GameObject* seat = GameObject::Create("Riders", vehicle);
    // On the roof, at a size that reads from the chase camera without hiding the road.
    seat->transform()->SetLocalPosition(Vector3(0.f, 0.75f, -0.3f));
    seat->transform()->SetLocalScale(Vector3(0.55f));
    auto* riders = seat->AddComponent<EnableSuperheroes>();
    // Riders are added in list order, so position i in superheroes is the rider with index i.
    // Skipping one here would shift those after it.
    for (std::size_t i = 0; i < riderCount; ++i) {
        GameObject* rider = GameObject::Create(PlayerRiderName(static_cast<int>(i)), seat);
        art::BuildRiderModel(rider, PlayerRiderLook(static_cast<int>(i)));
        rider->SetActive(false);
        riders->superheroes.emplace_back(rider);
    }
    return seat;
}

} // namespace game::play
