// The crash of the player's vehicle in the test drive's city, on real physics: a building hit at
// speed bangs once, louder the harder the hit; driving on the road, over a speed bump, dropping
// softly onto the road, nudging a wall and being put back by the game stay quiet.
#include "tooling/drive/traffic_car_count.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/crash_sound.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/traffic_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kLane = 3.f; // the avenue's northbound lane, clear of the buildings

class CrashSoundTest : public testing_support::EngineTest {
protected:
    // The test drive without traffic, the player's vehicle on the game pad.
    void OpenCity() {
        game::RegisterGameContent();
        game::SetTrafficTestCarCount(0);
        engine->Boot(game::kTrafficTestScene);
        engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
        engine->Service<engine::InputState>().SetGamepadConnected(true);
        Frames(30);
        car = GameObject::FindWithTag("Player");
        ASSERT_NE(car, nullptr);
        crash = car->GetComponent<game::CrashSound>();
        ASSERT_NE(crash, nullptr) << "expected the player's vehicle to carry its crash sound";
        ASSERT_NE(crash->source(), nullptr);
    }
    void Gas(float share) {
        engine->Service<engine::InputState>().SetGamepadAxis(engine::GamepadAxis::TriggerRight, share);
    }
    // Puts the vehicle at rest at `at`, facing north (+z), as the game's resets do.
    void PlaceAtRest(Vector3 at) {
        car->transform()->SetPosition(at);
        car->transform()->SetEulerAngles(Vector3(0.f));
        auto* body = car->GetComponent<engine::Rigidbody>();
        body->SetVelocity(Vector3(0.f));
        body->SetAngularVelocity(Vector3(0.f));
    }
    float Speed() const { return glm::length(car->GetComponent<engine::Rigidbody>()->velocity()); }
    // The south face of the building at the south-west corner of the avenue's blocks.
    static Vector3 WallFront() {
        GameObject* building = GameObject::Find("Building1");
        const Vector3 at = building->transform()->position();
        return Vector3(at.x, 0.9f, at.z - building->GetComponent<engine::BoxCollider>()->size.z * 0.5f);
    }

    GameObject* car = nullptr;
    game::CrashSound* crash = nullptr;
};

TEST_F(CrashSoundTest, ABuildingHitAtSpeedBangsOnceAndHarderHitsAreLouder) {
    // Run-ups in front of the wall (from the vehicle's nose), with full gas from a standstill.
    const float runUps[] = {2.f, 5.f, 15.f, 25.f};
    std::vector<float> volumes;
    std::string table;
    for (float runUp : runUps) {
        MakeEngine();
        OpenCity();
        PlaceAtRest(WallFront() - Vector3(0.f, 0.f, 3.f + runUp));
        Frames(30); // settled on the wheels
        Gas(1.f);
        float impactSpeed = 0.f;
        for (int frame = 0; crash->hits() == 0 && frame < 60 * 10; ++frame) {
            impactSpeed = Speed();
            Frames(1);
        }
        ASSERT_EQ(crash->hits(), 1) << "expected a bang on hitting the wall after a run-up of " << runUp;
        EXPECT_TRUE(crash->source()->isPlaying());
        volumes.push_back(crash->source()->volume);
        table += "run-up " + std::to_string(runUp) + ": impact " + std::to_string(impactSpeed) + " units/s, change " +
                 std::to_string(crash->lastHitSpeed()) + ", volume " + std::to_string(volumes.back()) + "\n";
        // Held against the wall with the gas on, and the bang rung out: still the one hit.
        Seconds(3.f);
        EXPECT_EQ(crash->hits(), 1) << "pushing against the wall should not bang again\n" << table;
        Gas(0.f);
    }
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        EXPECT_GE(volumes[i], crash->quietest) << table;
        EXPECT_LE(volumes[i], crash->loudest) << table;
        if (i > 0 && volumes[i - 1] < crash->loudest) {
            EXPECT_GT(volumes[i], volumes[i - 1]) << "expected a harder hit to be louder\n" << table;
        }
    }
    EXPECT_LT(volumes.front(), crash->loudest) << "a short run-up is no full-strength hit\n" << table;
}

TEST_F(CrashSoundTest, AHitSoonAfterAnotherAddsNoBangUntilTheCoolDownHasPassed) {
    // Two throws at the wall at 10 units/s from a metre away (a tenth of a second in the air), the
    // second one a share of the cool-down after the first bang.
    const struct {
        float shareOfCoolDown;
        int bangs;
    } cases[] = {{0.25f, 1}, {2.f, 2}};
    for (const auto& c : cases) {
        MakeEngine();
        OpenCity();
        const float pause = c.shareOfCoolDown * crash->coolDown;
        auto throwAtWall = [this] {
            PlaceAtRest(WallFront() - Vector3(0.f, 0.f, 4.f));
            car->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0.f, 0.f, 10.f));
            const int before = crash->hits();
            for (int frame = 0; crash->hits() == before && frame < 60; ++frame)
                Frames(1);
        };
        throwAtWall();
        ASSERT_EQ(crash->hits(), 1) << "expected the first throw to bang";
        Seconds(pause);
        throwAtWall();
        Seconds(1.f);
        EXPECT_EQ(crash->hits(), c.bangs) << "second throw " << pause << " s after the first bang";
        EXPECT_EQ(crash->source()->playCount(), static_cast<unsigned>(c.bangs));
    }
}

TEST_F(CrashSoundTest, DrivingBumpsLandingsNudgesAndResetsStayQuiet) {
    const struct Case {
        const char* what;
        std::function<void()> run;
    } cases[] = {
        {"full gas along the avenue",
         [this] {
             Gas(1.f);
             Seconds(4.f);
             EXPECT_GT(Speed(), 12.f) << "expected the drive to reach speed";
         }},
        {"over a speed bump at speed",
         [this] {
             GameObject* bump = GameObject::Create("SpeedBump");
             bump->transform()->SetPosition(Vector3(kLane, 0.f, -215.f));
             bump->AddComponent<engine::BoxCollider>()->size = Vector3(12.f, 0.16f, 0.8f);
             PlaceAtRest(Vector3(kLane, 0.9f, -240.f));
             Gas(1.f);
             Seconds(4.f);
             EXPECT_GT(car->transform()->position().z, -205.f) << "expected the vehicle past the bump";
         }},
        {"dropped onto the road from a metre up",
         [this] {
             PlaceAtRest(Vector3(kLane, 1.9f, -200.f));
             Seconds(2.f);
         }},
        {"rolling into a wall at walking pace",
         [this] {
             PlaceAtRest(WallFront() - Vector3(0.f, 0.f, 4.f));
             Frames(30);
             Gas(0.35f);
             for (int i = 0; i < 60 * 4 && car->transform()->position().z < WallFront().z - 3.f; ++i)
                 Frames(1);
             Gas(0.f);
             EXPECT_LT(Speed(), 3.f) << "expected a slow approach";
             Seconds(2.f);
             EXPECT_GT(car->transform()->position().z, WallFront().z - 3.2f) << "expected the nose at the wall";
         }},
        {"put back at rest by the game while driving fast",
         [this] {
             Gas(1.f);
             Seconds(4.f);
             Gas(0.f);
             PlaceAtRest(Vector3(kLane, 0.9f, -280.f));
             Seconds(1.f);
         }},
    };
    for (const Case& c : cases) {
        MakeEngine();
        OpenCity();
        c.run();
        // Counted over every frame of the case: the bang must never have started.
        EXPECT_EQ(crash->source()->playCount(), 0u)
            << c.what << ": expected no crash, heard one at a change of " << crash->lastHitSpeed();
        EXPECT_EQ(crash->hits(), 0) << c.what;
    }
}

} // namespace
