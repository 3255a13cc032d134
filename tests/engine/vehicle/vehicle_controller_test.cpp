// The vehicle package's controller on real physics: drive, top speed, brakes, device input,
// boost, the spawned event and the per-wheel hook.
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_events.h"
#include "engine/vehicle/vehicle_settings.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Each test puts a car on a flat road, sets the controller's inputs or the device state, steps the
// engine by frames or seconds, and then reads back speed, events, wheel reports or a state hash.
// SetUp lays the road and Car builds the vehicle on it. A test that compares several runs calls
// MakeEngine and then SetUp before each new car, so that no run inherits objects, held keys or
// settings from the one before. Pointers from an earlier run are not used again after that.
class VehicleControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        road = GameObject::Create("Road");
        // The box is 1 high and centred at y = -0.5, so its top face lies at y = 0 and the heights
        // passed to Car are measured from the road surface.
        road->transform()->SetPosition({0.f, -0.5f, 0.f});
        road->AddComponent<BoxCollider>()->size = {2000.f, 1.f, 2000.f};
    }
    VehicleController* Car(const std::string& name = "Car", Vector3 at = {0.f, 0.7f, 0.f}) {
        GameObject* car = GameObject::Create(name);
        car->tag = "Player";
        car->transform()->SetPosition(at);
        auto* rb = car->AddComponent<Rigidbody>();
        rb->mass = 1200.f;
        rb->drag = 0.02f;
        GameObject* shell = GameObject::Create("Body", car);
        // The 0.7 high box centred at 0.4 spans 0.05 to 0.75 above the car's origin, which keeps
        // it above the wheel centres at height 0.
        shell->transform()->SetLocalPosition({0.f, 0.4f, 0.f});
        shell->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
        // Front pair first, then rear, left before right in each pair.
        const std::array<Vector3, 4> spots = {Vector3{-0.8f, 0.f, 1.4f}, Vector3{0.8f, 0.f, 1.4f},
                                              Vector3{-0.8f, 0.f, -1.4f}, Vector3{0.8f, 0.f, -1.4f}};
        for (std::size_t i = 0; i < spots.size(); ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i), car);
            w->transform()->SetLocalPosition(spots[i]);
            w->AddComponent<WheelCollider>();
        }
        // Added after the wheels, because nothing here fills the controller's wheel list by hand:
        // it has to find the colliders already below the car.
        auto* vc = car->AddComponent<VehicleController>();
        vc->topSpeed = 25.f;
        return vc;
    }
    // Looked up on each call instead of being kept, since MakeEngine may have run in between.
    InputState& input() { return engine->Service<InputState>(); }

    GameObject* road = nullptr;
};

TEST_F(VehicleControllerTest, ReachesTopSpeedAndStopsUnderBrake) {
    VehicleController* car = Car();
    ASSERT_EQ(car->wheels.size(), 4u) << "expected the four wheels found below the car";
    Seconds(0.5f);
    car->gasInput = 1.f;
    float fastest = 0.f;
    // 25 * 60 frames count as 25 s here. The peak is tracked on each frame so that an overshoot
    // that settles later still fails: with a top speed of 25 the final speed must exceed 24.25 and
    // the peak must stay below 25.75.
    for (int i = 0; i < 25 * 60; ++i) {
        Frames(1);
        fastest = std::max(fastest, car->speed());
    }
    EXPECT_GT(car->speed(), 0.97f * car->topSpeed)
        << "expected top speed " << car->topSpeed << ", found " << car->speed();
    EXPECT_LT(fastest, 1.03f * car->topSpeed) << "the engine must not push past top speed, found " << fastest;
    car->gasInput = 0.f;
    car->brakeInput = 1.f;
    int frames = 0;
    // The 600 frame cap makes a car that never stops fail the checks below instead of hanging the
    // test; the real limit of 360 frames is checked afterwards.
    while (car->speed() > 0.2f && frames < 10 * 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_LE(car->speed(), 0.2f) << "expected the car stopped under brake, found " << car->speed();
    EXPECT_LT(frames, 6 * 60) << "expected a stop within 6 s from top speed, took " << frames << " frames";
}

TEST_F(VehicleControllerTest, KeysAndPadDriveOnlyWhenTheControllerTypeIsNotMobile) {
    struct Case {
        ControllerType type;
        bool pad; // the pad's right trigger instead of the up arrow
        bool canControl;
        bool aiDriven;
        bool drives;
    };
    // The keyboard row with the arrow key drives; the rows that differ from it only in canControl
    // or aiDriven do not. Mobile ignores both the key and the pad.
    const Case cases[] = {
        {ControllerType::mobile, false, true, false, false},
        {ControllerType::keyboard, false, true, false, true},
        {ControllerType::gamepad, false, true, false, true},
        {ControllerType::keyboard, false, false, false, false},
        {ControllerType::keyboard, false, true, true, false},
        {ControllerType::gamepad, true, true, false, true},
        // A connected pad drives in keyboard mode too: a desktop player may pick up either.
        {ControllerType::keyboard, true, true, false, true},
        {ControllerType::mobile, true, true, false, false},
    };
    for (const Case& c : cases) {
        MakeEngine();
        SetUp();
        // Set after MakeEngine, which puts the settings back to their defaults, and before the car
        // is built and stepped.
        VehicleSettings::Instance().controllerType = c.type;
        VehicleController* car = Car();
        car->canControl = c.canControl;
        car->aiDriven = c.aiDriven;
        Seconds(0.3f);
        if (c.pad) {
            input().SetGamepadConnected(true);
            input().SetGamepadAxis(GamepadAxis::TriggerRight, 1.f);
        } else {
            input().SetKey(KeyCode::UpArrow, true);
        }
        Seconds(1.f);
        // A speed of 1 separates real driving from the small movements of a car settling on its
        // wheels.
        const bool moved = car->speed() > 1.f;
        EXPECT_EQ(moved, c.drives) << "type " << static_cast<int>(c.type) << (c.pad ? " (pad)" : " (keys)")
                                   << ", canControl " << c.canControl << ", ai " << c.aiDriven << ": expected driving "
                                   << c.drives << ", found speed " << car->speed();
    }
}

TEST_F(VehicleControllerTest, BoostMultipliesTheDriveAndTheEnginePitchFollowsSpeed) {
    // Both runs start from a new engine and differ only in boostInput, so the ratio of the two
    // speeds comes from the boost alone. The pitch check inside runs for each of them.
    auto speedAfterOneSecond = [&](float boost) {
        MakeEngine();
        SetUp();
        VehicleController* car = Car();
        GameObject* sound = GameObject::Create("Engine", car->gameObject());
        car->engineSound = sound->AddComponent<AudioSource>();
        Seconds(0.3f);
        car->gasInput = 1.f;
        car->boostInput = boost;
        Seconds(1.f);
        EXPECT_GT(car->engineSound->pitch, car->minEnginePitch) << "a moving car's engine pitch rises";
        return car->speed();
    };
    const float plain = speedAfterOneSecond(1.f);
    const float boosted = speedAfterOneSecond(2.5f);
    EXPECT_GT(boosted, plain * 1.5f) << "expected boost 2.5 to pull much harder: plain " << plain << ", boosted "
                                     << boosted;
}

TEST_F(VehicleControllerTest, SpawnedEventAndFindingEveryController) {
    std::vector<std::string> spawned;
    // The listener notes aiDriven at the moment the event arrives. The rival's flag is set only
    // after Car has returned, so the expected "Rival:ai" also proves that the event is raised
    // later, during the frame, and not while the component is being added.
    const int id = VehicleEvents::AddSpawnedListener(
        [&](VehicleController& v) { spawned.push_back(v.gameObject()->name + (v.aiDriven ? ":ai" : ":player")); });
    Car("Player");
    VehicleController* rival = Car("Rival", {10.f, 0.7f, 0.f});
    rival->aiDriven = true;
    Frames(1);
    EXPECT_EQ(spawned, (std::vector<std::string>{"Player:player", "Rival:ai"}));
    EXPECT_EQ(VehicleController::FindAll().size(), 2u);
    rival->gameObject()->SetActive(false);
    EXPECT_EQ(VehicleController::FindAll().size(), 1u) << "an inactive vehicle is not found";
    // The list keeps its two entries when the third car spawns, which shows that the id removed
    // the right listener.
    VehicleEvents::RemoveSpawnedListener(id);
    Car("Late", {20.f, 0.7f, 0.f});
    Frames(1);
    EXPECT_EQ(spawned.size(), 2u) << "a removed listener hears nothing more";
}

TEST_F(VehicleControllerTest, WheelHookReportsSolidGroundOutsideTheVehicle) {
    VehicleController* car = Car();
    std::vector<bool> last(4, false);
    int calls = 0;
    // The hook passes the wheel itself and no index, so it is matched by its collider to find the
    // slot to update.
    car->onWheelAligned = [&](const VehicleWheel& w, bool ground) {
        for (std::size_t i = 0; i < car->wheels.size(); ++i)
            if (car->wheels[i].collider == w.collider) last[i] = ground;
        ++calls;
    };
    Seconds(0.5f);
    EXPECT_EQ(last, std::vector<bool>(4, true)) << "on the road every wheel reports ground";
    // Only divisibility is checked, so the test does not depend on how many frames half a second
    // takes.
    EXPECT_EQ(calls % 4, 0) << "one call per wheel per frame";

    // Lifted high above a trigger volume, the rays find nothing solid.
    road->SetActive(false);
    // The zone is 20 high around the origin and reaches from y = -10 to 10, so the wheels at y = 5
    // are within it when their ground is tested.
    GameObject* zone = GameObject::Create("Zone");
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {50.f, 20.f, 50.f};
    box->isTrigger = true;
    // Kinematic, so that the car hangs at the given height instead of falling while the frames
    // run.
    car->rigidbody()->SetKinematic(true);
    car->transform()->SetPosition({0.f, 5.f, 0.f});
    Frames(2);
    EXPECT_EQ(last, std::vector<bool>(4, false)) << "a trigger below is no ground";

    // A plate of the vehicle itself under the wheels is no ground either; a solid block is.
    GameObject* plate = GameObject::Create("SkidPlate", car->gameObject());
    // Half a unit below a car at y = 5 puts the plate at y = 4.5, exactly where the block stands
    // later and with the same size. Only the parent differs between the two cases.
    plate->transform()->SetLocalPosition({0.f, -0.5f, 0.f});
    plate->AddComponent<BoxCollider>()->size = {3.f, 0.1f, 4.f};
    Frames(2);
    EXPECT_EQ(last, std::vector<bool>(4, false)) << "the vehicle's own collider is no ground";
    plate->SetActive(false);
    GameObject* block = GameObject::Create("Block");
    block->transform()->SetPosition({0.f, 4.5f, 0.f});
    block->AddComponent<BoxCollider>()->size = {3.f, 0.1f, 4.f};
    Frames(2);
    EXPECT_EQ(last, std::vector<bool>(4, true)) << "a solid block under the wheels is ground";
}

TEST_F(VehicleControllerTest, MoreDragSlowsTheCar) {
    auto speedAfter = [&](float drag) {
        MakeEngine();
        SetUp();
        VehicleController* car = Car();
        // Replaces the 0.02 that Car sets; the light run passes that same value.
        car->rigidbody()->drag = drag;
        Seconds(0.3f);
        car->gasInput = 1.f;
        Seconds(3.f);
        return car->speed();
    };
    const float light = speedAfter(0.02f);
    const float heavy = speedAfter(1.f);
    EXPECT_LT(heavy, light * 0.8f) << "expected drag 1 to slow the car clearly: drag 0.02 gave " << light
                                   << ", drag 1 gave " << heavy;
}

// Two runs of the same drive, steering and braking included, end in the same state bit for bit.
TEST_F(VehicleControllerTest, TheSameDriveGivesTheSameStateHash) {
    // The script covers gas up to frame 149, brake from 150, a steering change in frames 61 to 119
    // and the handbrake from 201, so both brakes overlap at the end. The rival gets no input but
    // adds a second vehicle to the hashed state.
    auto drive = [&] {
        MakeEngine();
        SetUp();
        VehicleController* car = Car();
        Car("Rival", {6.f, 0.7f, 12.f})->aiDriven = true;
        for (int frame = 0; frame < 4 * 60; ++frame) {
            car->gasInput = frame < 150 ? 1.f : 0.f;
            car->brakeInput = frame >= 150 ? 1.f : 0.f;
            car->steerInput = frame > 60 && frame < 120 ? 0.6f : -0.2f;
            car->handbrakeInput = frame > 200 ? 1.f : 0.f;
            Frames(1);
        }
        return PhysicsWorld::Get().StateHash();
    };
    const std::uint64_t first = drive();
    const std::uint64_t second = drive();
    EXPECT_EQ(first, second) << "expected identical state hashes, found " << first << " and " << second;
}

TEST_F(VehicleControllerTest, SettingsStartFromTheDefaultsInEveryRun) {
    VehicleSettings& s = VehicleSettings::Instance();
    s.controllerType = ControllerType::gamepad;
    s.steerWithWheel = true;
    s.steerByTilt = true;
    s.tiltSensitivity = 9.f;
    MakeEngine();
    // Asked for again after MakeEngine instead of reading through s, as the new engine may hold
    // another instance.
    const VehicleSettings& fresh = VehicleSettings::Instance();
    EXPECT_EQ(fresh.controllerType, ControllerType::mobile) << "a new run starts with the mobile controls";
    EXPECT_FALSE(fresh.steerWithWheel);
    EXPECT_FALSE(fresh.steerByTilt);
    // Compared with a default-built object, so a changed default needs no change here.
    EXPECT_EQ(fresh.tiltSensitivity, VehicleSettings{}.tiltSensitivity)
        << "expected the default tilt sensitivity, found " << fresh.tiltSensitivity;
}

} // namespace
