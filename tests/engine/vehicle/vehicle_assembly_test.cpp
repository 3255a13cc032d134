// A vehicle put together while its object is already active — the controller first, its wheels
// given after (as a builder outside a scene's construction does) — drives on its wheels with
// their own grips. Found by the vehicles design-file fuzz target: the controller read a grip for
// every wheel from a table made, empty, before the wheels were there.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace engine;

class VehicleAssembly : public testing_support::EngineTest {};

TEST_F(VehicleAssembly, WheelsGivenAfterTheControllerWokeDriveWithTheirOwnGrip) {
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetPosition({0.f, -0.5f, 0.f});
    road->AddComponent<BoxCollider>()->size = {500.f, 1.f, 500.f};
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition({0.f, 0.7f, 0.f});
    car->AddComponent<Rigidbody>()->mass = 1200.f;
    car->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
    auto* controller = car->AddComponent<VehicleController>(); // wakes now, with no wheels yet
    const Vector3 spots[] = {{-0.8f, 0.f, 1.4f}, {0.8f, 0.f, 1.4f}, {-0.8f, 0.f, -1.4f}, {0.8f, 0.f, -1.4f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = GameObject::Create("Wheel" + std::to_string(i), car);
        w->transform()->SetLocalPosition(spots[i]);
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->sidewaysGrip = 0.7f;
        VehicleWheel entry;
        entry.collider = wheel;
        entry.steer = i < 2;
        entry.handbrake = i >= 2;
        controller->wheels.push_back(entry);
    }
    controller->aiDriven = true; // driven by the test, not the controls
    controller->gasInput = 1.f;
    Seconds(2.f);
    EXPECT_GT(controller->speed(), 2.f) << "the assembled vehicle should drive off";
    for (const VehicleWheel& w : controller->wheels)
        EXPECT_FLOAT_EQ(w.collider->sidewaysGrip, 0.7f) << "each wheel keeps its own grip";
}

} // namespace
