// The traffic in its map: the spawner, the eight templates, the lights' cycle and the
// "TrafficTest" scene driving on its own, on real physics.
#include "tooling/drive/traffic_car_count.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/traffic/create_ai_players.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/driving/traffic/traffic_layers.h"
#include "game/driving/traffic/traffic_light.h"
#include "game/driving/traffic/traffic_map.h"
#include "game/driving/traffic/traffic_vehicles.h"
#include "game/scenes/traffic_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CreateAIplayers;
using game::MovingAICar;
using game::TrafficLight;

// Two kinds of test share this fixture. Some build a few pieces by hand and step frames
// themselves; the others boot the whole map through BootTrafficTest(). Both rely on SetUp() having
// registered the traffic content. A test that needs a second run in one body calls MakeEngine()
// and then SetUp() again, so the registration is repeated before the next boot.
class TrafficSceneTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterTrafficContent();
    }
    void BootTrafficTest(int cars) {
        // The count has to be set before Boot(), which builds the scene. The single frame
        // afterwards lets the cars be spawned, so Cars() can be asked right after this helper
        // returns.
        game::SetTrafficTestCarCount(cars);
        engine->Boot(game::kTrafficTestScene);
        Frames(1);
    }
    static std::vector<MovingAICar*> Cars() { return GameObject::FindObjectsOfType<MovingAICar>(); }
};

TEST_F(TrafficSceneTest, LightCyclesRedGreenOrangeOnItsTimerAndShowsThePhase) {
    GameObject* post = GameObject::Create("Light");
    TrafficLight* light =
        game::traffic::BuildTrafficLight(nullptr, "Signal", {{0.f, 0.f, 0.f}, 0.f}, 6.f, TrafficLight::Phase::Red, 1.f);
    (void)post;
    // The phase lengths are replaced before the first frame runs, so the whole test sees a 6 s
    // cycle of 3 s red, 2 s green and 1 s orange.
    light->redSeconds = 3.f;
    light->greenSeconds = 2.f;
    light->orangeSeconds = 1.f;
    struct Sample {
        float at; // seconds after start
        // The samples sit 0.1 s or more away from the changes at 2, 4, 5 and 8 s, so being a frame
        // early or late at a change does not matter.
        const char* tag;
    };
    // Red started 1 s in: 2 s of red left, then green 2 s, orange 1 s, red 3 s, green …
    const Sample samples[] = {{0.5f, "Redsignal"},   {1.9f, "Redsignal"},    {2.1f, "Greensignal"},
                              {3.9f, "Greensignal"}, {4.1f, "Orangesignal"}, {4.9f, "Orangesignal"},
                              {5.1f, "Redsignal"},   {7.9f, "Redsignal"},    {8.1f, "Greensignal"}};
    float now = 0.f;
    for (const Sample& s : samples) {
        // Sample times are absolute but Seconds() advances by a duration, so only the difference
        // is stepped: from 0.5 to 1.9 s that is 1.4 s.
        Seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(light->gameObject()->tag, s.tag) << "at " << s.at << " s";
        const bool red = light->gameObject()->CompareTag("Redsignal");
        const bool green = light->gameObject()->CompareTag("Greensignal");
        EXPECT_EQ(light->redLamp->on(), red) << "red lamp at " << s.at << " s";
        EXPECT_EQ(light->greenLamp->on(), green) << "green lamp at " << s.at << " s";
        // Orange is expected whenever the tag is neither red nor green. Together with the two
        // checks above, this demands exactly one lit lamp at each sample.
        EXPECT_EQ(light->orangeLamp->on(), !red && !green) << "orange lamp at " << s.at << " s";
    }
}

TEST_F(TrafficSceneTest, EightDistinctTemplatesEachCarryTheWholeCar) {
    // Both sets drop duplicates, so their sizes count distinct values. Two templates sharing one
    // mesh would leave bodies at 7 and fail, while masses may repeat as long as six differ.
    std::set<float> masses;
    std::set<const engine::Mesh*> bodies;
    for (int n = 1; n <= CreateAIplayers::kTemplateCount; ++n) {
        const std::string name = "AI_Moving_Vehicle" + std::to_string(n);
        ASSERT_TRUE(engine::Resources::Exists(name)) << "expected template " << name;
        // The instances stand 20 units apart along x, from 20 for the first to 160 for the eighth,
        // which keeps a neighbour out of the short ray test below.
        GameObject* root = engine::Instantiate(name, {20.f * n, 0.f, 0.f}, engine::IdentityRotation());
        ASSERT_GT(root->transform()->childCount(), 0) << name;
        // The template root is only a holder; the tag, the rigidbody and the MovingAICar sit on
        // its first child. The assertions here stop the test before a missing child or component
        // is dereferenced.
        GameObject* car = root->transform()->GetChild(0)->gameObject();
        auto* ai = car->GetComponent<MovingAICar>();
        ASSERT_NE(ai, nullptr) << name << ": the first child carries the car";
        EXPECT_EQ(car->tag, "AI") << name;
        EXPECT_NE(car->GetComponent<engine::Rigidbody>(), nullptr) << name;
        EXPECT_EQ(car->GetComponentsInChildren<engine::WheelCollider>().size(), 4u) << name;
        for (auto* w :
             {ai->FrontLeftWheel.get(), ai->FrontRightWheel.get(), ai->RearLeftWheel.get(), ai->RearRightWheel.get()})
            EXPECT_NE(w, nullptr) << name << ": a wheel slot is empty";
        EXPECT_TRUE(ai->Raycastobj && ai->RaycastobjLeft && ai->RaycastobjRight) << name << ": ray origins";
        EXPECT_TRUE(ai->Brakelights[0] && ai->Brakelights[1]) << name << ": brake lights";
        ASSERT_TRUE(ai->CarBody) << name;
        ASSERT_NE(ai->CarBody->GetComponent<engine::MeshRenderer>(), nullptr) << name << ": the body draws";
        bodies.insert(ai->CarBody->GetComponent<engine::MeshRenderer>()->mesh.get());
        EXPECT_GE(ai->CarBodyMaterial.size(), 2u) << name << ": liveries to draw from";
        EXPECT_TRUE(ai->Thisaudio && ai->Vehiclesound) << name << ": engine sound";
        EXPECT_EQ(static_cast<bool>(ai->Siresound), n == 8) << name << ": only the police car has a siren";
        masses.insert(car->GetComponent<engine::Rigidbody>()->mass);
        // The front ray starts ahead of the car's own body.
        engine::RaycastHit hit;
        // The ray runs backwards from the origin, towards the car, on all layers. Any collider met
        // within 0.25 units fails the template, so moving the ray origin or enlarging the body
        // must keep that gap.
        EXPECT_FALSE(engine::PhysicsWorld::Get().Raycast(ai->Raycastobj->position(), -ai->Raycastobj->forward(), 0.25f,
                                                         engine::Physics::kAllLayers, true, nullptr, hit))
            << name << ": the front ray origin sits inside or against the body";
    }
    EXPECT_EQ(bodies.size(), 8u) << "expected eight different bodies";
    EXPECT_GE(masses.size(), 6u) << "expected the templates to differ in mass";
}

TEST_F(TrafficSceneTest, SpawnerPutsACarOnEverySpotOnTheFirstRoute) {
    GameObject* route = GameObject::Create("RouteA");
    GameObject* other = GameObject::Create("RouteB");
    GameObject* spawnerObject = GameObject::Create("Spawner");
    auto* spawner = spawnerObject->AddComponent<CreateAIplayers>();
    // The order matters: every car is expected to get the entry at index 0, and the second route
    // is there to show that it is not picked.
    spawner->Waypointscontainers = {route, other};
    for (int i = 0; i < 24; ++i) {
        GameObject* spot = GameObject::Create("Spot" + std::to_string(i));
        // Each spot has its own position and heading, so a car placed at the wrong spot is
        // noticed. Headings go up in steps of 15 degrees, from 0 to 345 for the last spot.
        spot->transform()->SetPosition({10.f * i, 0.f, 5.f});
        spot->transform()->SetEulerAngles({0.f, 15.f * i, 0.f});
        spawner->Allvehicles.emplace_back(spot);
    }
    // The spawner does its work during this frame, so the routes and spots must be filled in
    // before it.
    Frames(1);
    ASSERT_EQ(CreateAIplayers::Obj.get().get(), spawner) << "expected the spawner to become Obj";
    ASSERT_EQ(spawner->Allmovingvehilces.size(), 24u);
    std::set<std::string> templates;
    for (std::size_t i = 0; i < 24; ++i) {
        MovingAICar* car = spawner->Allmovingvehilces[i].get();
        ASSERT_NE(car, nullptr);
        EXPECT_EQ(car->waypointContainer.get(), route) << "car " << i << " gets the first route";
        // The car component is on the child, so the prefab name and the spawn pose are read from
        // its parent, the template root.
        GameObject* root = car->transform()->parent()->gameObject();
        templates.insert(root->prefabName());
        const Vector3 spot = spawner->Allvehicles[i]->transform()->position();
        EXPECT_LT(glm::length(root->transform()->position() - spot), 1e-3f) << "car " << i << " at its spot";
        EXPECT_NEAR(root->transform()->eulerAngles().y, std::fmod(15.f * i, 360.f), 0.01f) << "car " << i;
    }
    // With an even, independent draw, a given template is missed by all 24 cars with a chance of
    // (7/8)^24, about 4%. Asking for six of eight leaves room for that.
    EXPECT_GE(templates.size(), 6u) << "expected the draw to pick many of the eight templates";
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    for (const std::string& t : templates)
        EXPECT_EQ(t.rfind("AI_Moving_Vehicle", 0), 0u) << t;
}

TEST_F(TrafficSceneTest, SpawnerWithoutRouteOrTemplatesLeavesCarsStandingWithoutCrashing) {
    // The road gives the one spawned car something to stand on during the 4 s, so the speed check
    // at the end is not measuring a fall.
    game::traffic::BuildRoad(nullptr, "Road", {0.f, 0.f, -50.f}, {0.f, 0.f, 50.f}, 12.f, 3.f);
    auto* spawner = GameObject::Create("Spawner")->AddComponent<CreateAIplayers>();
    GameObject* spot = GameObject::Create("Spot");
    spawner->Allvehicles.emplace_back(spot);
    spawner->Allvehicles.emplace_back(nullptr); // a spot removed from the map
    std::vector<std::string> lines;
    // The callback writes to the local lines vector, so it has to be removed before that vector
    // goes out of scope. Messages arrive as views and are copied into strings to be searched
    // later.
    const int listener = engine::AddLogListener([&](std::string_view tag, std::string_view message) {
        if (tag == "traffic") lines.emplace_back(message);
    });
    Seconds(4.f);
    engine::RemoveLogListener(listener);
    auto logged = [&](const char* word) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(word) != l.npos; });
    };
    EXPECT_TRUE(logged("route")) << "expected the missing route logged, found " << lines.size() << " traffic lines";
    EXPECT_TRUE(logged("spot")) << "expected the missing spawn spot logged, found " << lines.size() << " traffic lines";
    // Two spots were listed and one is null. The null spot adds no entry to the list, not even an
    // empty one.
    ASSERT_EQ(spawner->Allmovingvehilces.size(), 1u);
    MovingAICar* car = spawner->Allmovingvehilces[0].get();
    EXPECT_TRUE(car->Started);
    EXPECT_TRUE(car->waypoints.empty()) << "no route: no waypoints";
    EXPECT_LT(glm::length(car->Myrigidbody->velocity()), 1.f) << "a car without a route does not drive off";
}

TEST_F(TrafficSceneTest, TrafficTestBuildsItsMapWithASettableCarCount) {
    BootTrafficTest(3);
    EXPECT_EQ(Cars().size(), 3u);
    GameObject* player = GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr) << "expected a player vehicle";
    EXPECT_NE(player->GetComponent<engine::VehicleController>(), nullptr);
    EXPECT_EQ(player->layer, game::traffic::kPlayerLayer);
    auto* chase = GameObject::Find("Main Camera")->GetComponent<engine::ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(chase->target(), player->transform()) << "the chase camera follows the player";
    // Indexing the map with a tag that never occurred yields 0, so a missing phase shows up as a
    // failed count.
    std::map<std::string, int> tags;
    for (TrafficLight* l : GameObject::FindObjectsOfType<TrafficLight>())
        ++tags[l->gameObject()->tag];
    EXPECT_EQ(tags["Greensignal"], 4) << "the loop's four approaches start green";
    EXPECT_EQ(tags["Redsignal"], 4) << "the avenue's four approaches start red";
    int roads = 0;
    for (engine::BoxCollider* c : GameObject::FindObjectsOfType<engine::BoxCollider>())
        if (c->gameObject()->layer == game::traffic::kRoadLayer) ++roads;
    EXPECT_GE(roads, 12) << "expected the road surfaces on the road layer";

    // Each pass starts from a new engine, and pointers such as player and chase from the earlier
    // scene are not used again. A count of -1 gives the 8 design-time cars, while 200 is taken as
    // it stands.
    for (int count : {-1, 200}) {
        MakeEngine();
        SetUp();
        BootTrafficTest(count);
        EXPECT_EQ(Cars().size(), count < 0 ? 8u : static_cast<std::size_t>(count))
            << "asked for " << count << " (negative: the design-time count)";
    }
}

TEST_F(TrafficSceneTest, PlayerVehicleReachesTopSpeedOnTheAvenueAndStopsUnderBrake) {
    // Driven from the keyboard, the way a player on a desktop (no touch screen) drives it.
    engine->Service<engine::InputState>().SetTouchScreen(false);
    // No AI cars are spawned, so nothing in the lane can slow the player or push it aside.
    BootTrafficTest(0);
    auto* player = GameObject::FindWithTag("Player")->GetComponent<engine::VehicleController>();
    auto& keys = engine->Service<engine::InputState>();
    Seconds(0.5f);
    keys.SetKey(engine::KeyCode::UpArrow, true);
    float fastest = 0.f;
    // The loop ends once 97% of top speed is reached, or after 1200 frames, which is 20 s at 60
    // frames per second. The cap keeps a car that never gets there from hanging the test.
    for (int frame = 0; frame < 20 * 60 && player->speed() < 0.97f * player->topSpeed; ++frame) {
        Frames(1);
        fastest = std::max(fastest, player->speed());
    }
    EXPECT_GE(player->speed(), 0.97f * player->topSpeed)
        << "expected top speed " << player->topSpeed << " on the avenue, fastest " << fastest;
    EXPECT_LT(std::fabs(player->transform()->position().x - 3.f), 2.f) << "the car keeps to its lane";
    // The throttle key is released before the brake key goes down, so the two are never held
    // together.
    keys.SetKey(engine::KeyCode::UpArrow, false);
    keys.SetKey(engine::KeyCode::DownArrow, true);
    int frames = 0;
    while (player->speed() > 0.3f && frames < 6 * 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_LE(player->speed(), 0.3f) << "expected the car stopped under brake within 6 s, found " << player->speed();
}

// The map on its own for 40 s: cars follow the loop, stop at red lights and go on at green,
// never break down or leave the road, and two runs agree exactly.
TEST_F(TrafficSceneTest, TrafficDrivesTheLoopStopsAtRedAndRunsTheSameTwice) {
    // Each run rebuilds the engine, even the first, so both start from the same state. The hash
    // goes out through the reference, and check limits the driving expectations to one run.
    auto run = [&](std::uint64_t& hash, bool check) {
        MakeEngine();
        SetUp();
        BootTrafficTest(10);
        const std::vector<MovingAICar*> cars = Cars();
        std::vector<Vector3> start;
        for (MovingAICar* c : cars)
            start.push_back(c->transform()->position());
        // A car stays in held once it has been stopped by a red light. If a later frame finds its
        // IsRedSignal cleared, it also enters releasedAfterHold, so that set proves the order:
        // first held, then let go.
        std::set<MovingAICar*> held, releasedAfterHold;
        for (int frame = 0; frame < 40 * 60; ++frame) {
            Frames(1);
            for (MovingAICar* c : cars) {
                if (c->IsRedSignal)
                    held.insert(c);
                else if (held.count(c))
                    releasedAfterHold.insert(c);
            }
        }
        // The hash is taken before the early return, so both runs record it after the same 2400
        // frames.
        hash = engine::PhysicsWorld::Get().StateHash();
        if (!check) return;
        int farEnough = 0;
        for (std::size_t i = 0; i < cars.size(); ++i) {
            MovingAICar* c = cars[i];
            const Vector3 p = c->transform()->position();
            EXPECT_FALSE(c->brokenDown()) << "car " << i << " broke down at " << p.x << ", " << p.z;
            EXPECT_GT(p.y, -0.5f) << "car " << i << " fell through at " << p.x << ", " << p.z;
            // This is the straight-line distance from the start, not the distance driven. A car
            // that has come back round the loop can count as near, which is one reason not every
            // car has to pass.
            if (glm::length(p - start[i]) > 100.f) ++farEnough;
        }
        EXPECT_GE(farEnough, 7) << "expected most cars to have driven a good way round the loop";
        EXPECT_FALSE(held.empty()) << "expected a red light to hold some car within 40 s";
        EXPECT_FALSE(releasedAfterHold.empty()) << "expected a held car to be released again";
    };
    std::uint64_t first = 0, second = 0;
    run(first, true);
    run(second, false);
    EXPECT_EQ(first, second) << "the same inputs must give the same traffic";
}

} // namespace
