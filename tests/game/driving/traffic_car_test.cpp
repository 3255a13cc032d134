// The traffic's AI car on real physics: its start, the four traffic checks, the driving step,
// the route and the contacts, on a wide road on the road layer.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/light.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/driving/traffic/traffic_layers.h"
#include "game/driving/traffic/traffic_light.h"
#include "game/driving/traffic/traffic_map.h"
#include "game/driving/traffic/traffic_vehicles.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Vector3;
using game::MovingAICar;

// Builds a small traffic world from code. A test places a car, runs a frame, sets signals or boxes
// relative to the car's front ray, and then lets the start wait run out. Tests with several cases
// make a new engine for each, so no drag, freeze or leftover object passes from one case to the
// next.
class TrafficCarTest : public testing_support::EngineTest {
protected:
    // Also called directly by tests after MakeEngine, since a new world needs its road and vehicle
    // templates again before Car can place anything.
    void SetUp() override {
        EngineTest::SetUp();
        game::traffic::RegisterTrafficVehicleTemplates();
        Road({0.f, 0.f, 0.f}, {1000.f, 1000.f});
    }

    // A road slab on the road layer, top at y = 0.
    GameObject* Road(Vector3 centre, engine::Vector2 size, int layer = game::traffic::kRoadLayer) {
        GameObject* road = GameObject::Create("Road");
        road->layer = layer;
        road->transform()->SetPosition(centre);
        auto* box = road->AddComponent<engine::BoxCollider>();
        // The flat size's y becomes the length along z. A box 0.5 thick and centred 0.25 below its
        // object spans y -0.5 to 0, so the object's own height is the road surface.
        box->size = {size.x, 0.5f, size.y};
        box->center = {0.f, -0.25f, 0.f};
        return road;
    }
    // A route whose waypoints are plain objects at the given points.
    GameObject* Route(const std::vector<Vector3>& points) {
        // Child order is waypoint order, so index i in the list is also child i. The points have
        // no colliders; a test that wants a ray to find one adds the collider itself.
        GameObject* route = GameObject::Create("Route");
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject* w = GameObject::Create("Waypoint" + std::to_string(i), route);
            w->transform()->SetPosition(points[i]);
        }
        return route;
    }
    // An AI car from template `n` at `position` facing `yaw`, on `route` (one far ahead when none).
    MovingAICar* Car(Vector3 position, float yaw = 0.f, GameObject* route = nullptr, int n = 1) {
        GameObject* copy = engine::Instantiate("AI_Moving_Vehicle" + std::to_string(n), position,
                                               engine::EulerToQuaternion({0.f, yaw, 0.f}));
        EXPECT_NE(copy, nullptr) << "expected template " << n << " to be registered";
        // The template's root is only a holder. The returned car sits on the first child, so
        // removing a whole vehicle later means going through the root.
        auto* car = copy->transform()->GetChild(0)->gameObject()->GetComponent<MovingAICar>();
        EXPECT_NE(car, nullptr) << "expected the template's first child to carry the car";
        if (!route) {
            // The default target lies 900 units along the car's heading; for a yaw of 90 that is
            // 900 along x. Even at the cruise limit of 30 units per second it is half a minute
            // away, so tests without a route of their own never reach it.
            const Vector3 ahead = position + engine::EulerToQuaternion({0.f, yaw, 0.f}) * Vector3(0.f, 0.f, 900.f);
            route = Route({ahead, ahead + Vector3(0.f, 0.f, 1.f)});
        }
        // The route is attached after the copy exists, so it has to be in place before the car
        // joins it, which happens when the wait ends or on request.
        car->waypointContainer = route;
        return car;
    }
    // A static trigger standing for a traffic light, `distance` ahead of the car's front ray.
    GameObject* Signal(MovingAICar* car, float distance, float yaw, const char* tag) {
        GameObject* s = GameObject::Create("Signal");
        s->tag = tag;
        const engine::Transform* front = car->Raycastobj.get();
        // The front ray starts kRayHeight above the ground, so that height is taken off again to
        // stand the signal on the road. Its box then spans 0 to 3 above its origin and lies across
        // the ray.
        s->transform()->SetPosition(front->position() + front->forward() * distance -
                                    Vector3(0.f, game::traffic::kRayHeight, 0.f));
        // The yaw is a world angle and not relative to the car, because the red light test
        // compares the two angles as plain numbers.
        s->transform()->SetEulerAngles({0.f, yaw, 0.f});
        auto* box = s->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {6.f, 3.f, 0.2f};
        box->center = {0.f, 1.5f, 0.f};
        return s;
    }
    // A kinematic box whose near face is `distance` ahead of `origin`, `side` units to its right.
    GameObject* BoxAhead(const engine::Transform* origin, float distance, float side, const char* tag,
                         float width = 1.8f) {
        GameObject* b = GameObject::Create(std::string("Box_") + tag);
        b->tag = tag;
        // The box is 2 deep, so its centre goes one unit beyond the wanted distance: for 4 the
        // centre is at 5 and the near face at 4.
        b->transform()->SetPosition(origin->position() + origin->forward() * (distance + 1.f) + origin->right() * side -
                                    Vector3(0.f, game::traffic::kRayHeight, 0.f));
        b->transform()->SetRotation(origin->rotation());
        auto* rb = b->AddComponent<engine::Rigidbody>();
        // Kinematic, so the box keeps its measured distance even if the car touches it.
        rb->SetKinematic(true);
        auto* box = b->AddComponent<engine::BoxCollider>();
        box->size = {width, 1.4f, 2.f};
        box->center = {0.f, 0.8f, 0.f};
        return b;
    }
    // Runs the full delay from now, whatever the car has already waited, and a little more, so
    // that at least the first driving frames have passed.
    void StartDriving() { Seconds(MovingAICar::kStartDelay + 0.1f); }
    // True needs both lights on; a false result therefore says that at least one is off, not that
    // both are.
    static bool BrakeLightsOn(const MovingAICar* car) { return car->Brakelights[0]->on() && car->Brakelights[1]->on(); }
    static float Speed(const MovingAICar* car) { return glm::length(car->Myrigidbody->velocity()); }
};

TEST_F(TrafficCarTest, WaitsTwoSecondsOnItsBodyThenDrivesOnItsWheels) {
    // Template 8 carries an engine loop as well as a siren, which the sound checks below need.
    MovingAICar* car = Car({0.f, 0.f, 0.f}, 0.f, nullptr, 8);
    Frames(2);
    ASSERT_NE(car->Myrigidbody.get(), nullptr) << "expected the car to take its rigid body";
    EXPECT_FLOAT_EQ(car->Myrigidbody->centerOfMass().y, car->vehicleCenterOfMass);
    EXPECT_EQ(car->Myrigidbody->interpolation, engine::RigidbodyInterpolation::Interpolate);
    EXPECT_FALSE(car->Started);
    EXPECT_FALSE(car->Isgrounded);
    EXPECT_FALSE(car->FrontLeftWheel->enabled()) << "wheels are off while the car waits";
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->radius, 0.f);
    // The rear wheels are smaller by a fixed drop. With the base radius at 0 during the wait they
    // come out as 0 minus the drop, a negative number, and after the start as the initial radius
    // minus the same drop.
    EXPECT_FLOAT_EQ(car->RearLeftWheel->radius, -MovingAICar::kRearRadiusDrop);
    EXPECT_FALSE(BrakeLightsOn(car));
    // Compares textures by identity. The test for a non-null texture keeps an unpainted body from
    // matching a livery that has no texture either.
    const auto body = car->CarBody->GetComponent<engine::MeshRenderer>()->material.mainTexture;
    EXPECT_TRUE(std::any_of(car->CarBodyMaterial.begin(), car->CarBodyMaterial.end(), [&](const engine::Material& m) {
        return body && m.mainTexture == body;
    })) << "expected the body painted with one of the liveries";
    for (engine::WheelCollider* w : {car->FrontLeftWheel.get(), car->RearRightWheel.get()})
        EXPECT_EQ(w->gameObject()->layer, game::traffic::kTrafficWheelLayer);
    // The player passes through traffic wheels but still hits traffic bodies, so both layer pairs
    // are checked; ignoring too much would let the player drive through the cars.
    EXPECT_TRUE(
        engine::Physics::GetIgnoreLayerCollision(game::traffic::kPlayerLayer, game::traffic::kTrafficWheelLayer));
    EXPECT_FALSE(
        engine::Physics::GetIgnoreLayerCollision(game::traffic::kPlayerLayer, game::traffic::kTrafficBodyLayer));

    // Sounds: engine loop and siren with their fixed ranges.
    struct Expect {
        const engine::AudioSource* source;
        float volume, fullWithin, silentBeyond;
    };
    for (const Expect& e :
         {Expect{car->Thisaudio.get(), 0.75f, 20.f, 25.f}, Expect{car->Siresound.get(), 0.15f, 15.f, 20.f}}) {
        ASSERT_NE(e.source, nullptr) << "expected the police car to carry both sources";
        EXPECT_TRUE(e.source->isPlaying() && e.source->loop && e.source->clip);
        EXPECT_FLOAT_EQ(e.source->volume, e.volume);
        EXPECT_FLOAT_EQ(e.source->minDistance, e.fullWithin);
        EXPECT_FLOAT_EQ(e.source->maxDistance, e.silentBeyond);
        EXPECT_FLOAT_EQ(e.source->dopplerLevel, 0.f);
    }

    const float startZ = car->transform()->position().z;
    Seconds(1.5f);
    EXPECT_FALSE(car->Started) << "expected the car still waiting after 1.5 s";
    EXPECT_NEAR(car->transform()->position().z, startZ, 0.05f) << "a waiting car does not move";
    // The wheels coming on lift the resting body onto them without flinging it into the air.
    float highest = -1e9f;
    // At 60 frames a second these 36 frames are 0.6 s, which takes the car from about 1.5 s past
    // the 2 s mark. The height is sampled in every frame because a short hop at the switch-on
    // would be gone by the end.
    for (int frame = 0; frame < 36; ++frame) {
        Frames(1);
        highest = std::max(highest, car->transform()->position().y);
    }
    EXPECT_LT(highest, 0.1f) << "expected the car to settle onto its wheels, its origin rose to " << highest;
    EXPECT_TRUE(car->Started && car->Ismoving && car->Isgrounded);
    EXPECT_TRUE(car->FrontLeftWheel->enabled());
    EXPECT_FLOAT_EQ(car->FrontRightWheel->radius, car->initialradiusvalue);
    EXPECT_FLOAT_EQ(car->RearRightWheel->radius, car->initialradiusvalue - MovingAICar::kRearRadiusDrop);
    Seconds(4.f);
    const float travelled = car->transform()->position().z - startZ;
    EXPECT_GT(travelled, 10.f) << "expected the car to drive off along its heading, moved " << travelled;
    EXPECT_LT(std::fabs(car->transform()->position().x), 1.f) << "the car drifts sideways on a straight route";
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->motorTorque, 5.f * car->Speedofvehicle);
}

TEST_F(TrafficCarTest, RedLightStopsOnlyACarItFacesAsTheUnwrappedYawsSay) {
    struct Case {
        float carYaw, lightYaw;
        const char* tag;
        bool stops;
    };
    // The yaws are subtracted as they stand, without wrapping at 360. A car at 5° and a light at
    // 355° point almost the same way, yet the difference of 350 counts as facing. A difference of
    // 170 still stops the car and 90 does not, and at 180 the tag alone decides.
    const Case cases[] = {
        {5.f, 355.f, "Redsignal", true},                                      // difference 350°
        {90.f, 180.f, "Redsignal", false},                                    // difference 90°
        {0.f, 180.f, "Redsignal", true},    {200.f, 30.f, "Redsignal", true}, // difference exactly 170°
        {0.f, 180.f, "Greensignal", false}, {0.f, 180.f, "Orangesignal", false},
    };
    for (const Case& c : cases) {
        MakeEngine();
        SetUp();
        MovingAICar* car = Car({0.f, 0.f, 0.f}, c.carYaw);
        Frames(1);
        Signal(car, 30.f, c.lightYaw, c.tag);
        StartDriving();
        // Measured from the end of the wait, so the settling onto the body and the wheels does not
        // count as movement.
        const Vector3 at = car->transform()->position();
        Seconds(2.f);
        const float moved = glm::length(car->transform()->position() - at);
        const std::string what = std::string(c.tag) + " at " + std::to_string(c.lightYaw) + "° for a car at " +
                                 std::to_string(c.carYaw) + "°";
        EXPECT_EQ(car->IsRedSignal, c.stops) << what << ": expected stopped " << c.stops;
        EXPECT_EQ(car->Myrigidbody->isKinematic(), c.stops) << what << ": the body freezes exactly when stopped";
        EXPECT_EQ(BrakeLightsOn(car), c.stops) << what << ": brake lights";
        if (c.stops)
            EXPECT_LT(moved, 0.01f) << what << ": a frozen car stays where it is, moved " << moved;
        else
            EXPECT_GT(moved, 2.f) << what << ": expected the car to drive on, moved " << moved;
    }
}

TEST_F(TrafficCarTest, LightTurningGreenReleasesTheCarAndItDrivesOn) {
    MovingAICar* car = Car({0.f, 0.f, 0.f});
    Frames(1);
    GameObject* signal = Signal(car, 30.f, 180.f, "Redsignal");
    auto* light = signal->AddComponent<game::TrafficLight>();
    // Four seconds of red fit both checks: at 3 s the car's own 2 s wait is over, so only the
    // light can be holding it, and at 4.2 s the light has changed.
    light->redSeconds = 4.f;
    Seconds(3.f);
    ASSERT_TRUE(car->IsRedSignal) << "expected the red light to hold the car";
    const float heldAt = car->transform()->position().z;
    Seconds(1.2f);
    EXPECT_EQ(light->phase(), game::TrafficLight::Phase::Green);
    EXPECT_FALSE(car->IsRedSignal) << "expected green to release the car";
    EXPECT_FALSE(car->Myrigidbody->isKinematic());
    EXPECT_FALSE(BrakeLightsOn(car));
    Seconds(1.5f);
    EXPECT_GT(car->transform()->position().z, heldAt + 2.f) << "expected the released car to drive on";
}

TEST_F(TrafficCarTest, QueueBehindAHeldCarStaysFrozenAndAMovingCarAheadReleasesAtOnce) {
    // Car A is held by a red light 32 units ahead of its front ray.
    MovingAICar* a = Car({0.f, 0.f, 0.f});
    Frames(1);
    Signal(a, 32.f, 180.f, "Redsignal");
    StartDriving();
    ASSERT_TRUE(a->IsRedSignal) << "expected the light to hold car A";
    const Vector3 held = a->transform()->position();

    // A held car B lands between A and the light: A stays frozen every frame.
    MovingAICar* b = Car(a->Raycastobj->position() + Vector3(0.f, -game::traffic::kRayHeight, 12.f));
    Frames(1); // B sees the light in its own first checks
    // Checked frame by frame, since a release lasting a single frame would let A creep forward and
    // still look frozen at the end.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        ASSERT_TRUE(a->IsRedSignal && a->Myrigidbody->isKinematic())
            << "frame " << i << ": expected A frozen behind a held car, found released";
    }
    EXPECT_TRUE(b->IsRedSignal) << "expected B held by the light too";
    EXPECT_LT(glm::length(a->transform()->position() - held), 0.01f);
    // The car component sits on a child, so the root is switched off and destroyed; otherwise
    // parts of B could remain between A and the light.
    b->transform()->root()->gameObject()->SetActive(false);
    engine::Destroy(b->transform()->root()->gameObject());
    Frames(1);
    ASSERT_TRUE(a->IsRedSignal) << "with B gone the light holds A again";

    // A crossing car within 40 units releases A in the very frame it is seen.
    MovingAICar* crossing = Car(a->Raycastobj->position() + Vector3(-2.f, -game::traffic::kRayHeight, 15.f), 90.f);
    // A new car would wait two seconds before driving, so its speed is set by hand to make it
    // count as moving at once. One frame at 4 units per second hardly shifts it out of A's view.
    crossing->GetComponent<engine::Rigidbody>()->SetVelocity({4.f, 0.f, 0.f});
    Frames(1);
    EXPECT_FALSE(crossing->IsRedSignal);
    EXPECT_FALSE(a->IsRedSignal) << "expected a moving car ahead to release A in the same frame";
    EXPECT_FALSE(a->Myrigidbody->isKinematic()) << "the released body moves again";
}

TEST_F(TrafficCarTest, CloseAheadRaysBrakeForAnAIOrPlayerWithinFiveUnits) {
    struct Case {
        const char* tag;
        float distance;
        float side; // to the right of the front ray
        bool brakes;
    };
    // The distances 4 and 6 lie on either side of the five unit limit. An untagged box at 4 shows
    // that nearness alone does not brake the car.
    const Case cases[] = {
        {"Player", 4.f, 0.f, true},    {"Player", 6.f, 0.f, false},  {"AI", 4.f, 0.f, true},
        {"Untagged", 4.f, 0.f, false}, {"Player", 4.f, -0.8f, true}, // only the left ray sees a narrow box
        {"Player", 4.f, 0.85f, true},                                // only the right ray
    };
    for (const Case& c : cases) {
        MakeEngine();
        SetUp();
        MovingAICar* car = Car({0.f, 0.f, 0.f});
        Frames(1);
        // Sideways boxes are narrow so that the middle ray misses them: at -0.8 a width of 0.3
        // covers -0.95 to -0.65, and at 0.85 it covers 0.7 to 1.0. A wide box would reach the
        // middle and hide which ray saw it.
        const float width = c.side == 0.f ? 1.8f : 0.3f;
        BoxAhead(car->Raycastobj.get(), c.distance, c.side, c.tag, width);
        // The car is still in its start wait, so the driving step, which also writes the drag, is
        // not running. The difference after one frame comes from the braking check alone.
        const float dragBefore = car->Myrigidbody->drag;
        Frames(1);
        const float added = car->Myrigidbody->drag - dragBefore;
        const std::string what =
            std::string(c.tag) + " " + std::to_string(c.distance) + " ahead, " + std::to_string(c.side) + " aside";
        EXPECT_EQ(car->Isslowdown, c.brakes) << what << ": expected braking " << c.brakes;
        EXPECT_FLOAT_EQ(added, c.brakes ? MovingAICar::kSlowdownDragStep : 0.f) << what << ": drag added";
        EXPECT_EQ(BrakeLightsOn(car), c.brakes) << what << ": brake lights";
        if (c.brakes) {
            Frames(1);
            EXPECT_FLOAT_EQ(car->Myrigidbody->drag - dragBefore, 2.f * MovingAICar::kSlowdownDragStep)
                << what << ": the drag grows again in every frame while it lasts";
            // Once the way is clear the car stops braking and its brake lights go out.
            engine::Destroy(GameObject::Find(std::string("Box_") + c.tag));
            // Leaves time for the destroyed box to disappear and for the checks to run once more
            // without it.
            Frames(2);
            EXPECT_FALSE(car->Isslowdown) << what << ": nothing ahead any more";
            EXPECT_FALSE(BrakeLightsOn(car)) << what << ": brake lights after the way cleared";
        }
    }
}

TEST_F(TrafficCarTest, SteersForTheCurrentWaypointAndTheLastOneIsNeverAimedAt) {
    struct Case {
        int waypoints;
        std::set<int> visited;
    };
    // The points lie at z 30, 60 and 90. After reaching one, the car takes the next unless that is
    // the last, and then returns to index 0: two points give only 0, three give 0 and 1. A single
    // point is aimed at because there is no other.
    const Case cases[] = {{1, {0}}, {2, {0}}, {3, {0, 1}}};
    for (const Case& c : cases) {
        MakeEngine();
        SetUp();
        std::vector<Vector3> points;
        for (int i = 0; i < c.waypoints; ++i)
            points.push_back({0.f, 0.f, 30.f * static_cast<float>(i + 1)});
        MovingAICar* car = Car({0.f, 0.f, 0.f}, 0.f, Route(points));
        StartDriving();
        std::set<int> visited;
        float nearest = 1e9f;
        for (int frame = 0; frame < 8 * 60; ++frame) {
            Frames(1);
            visited.insert(car->currentWaypoint);
            // Distance is taken on the ground plane, so the height of the car's origin above or
            // below the waypoint does not count against reaching it.
            Vector3 toFirst = points[0] - car->transform()->position();
            toFirst.y = 0.f;
            nearest = std::min(nearest, glm::length(toFirst));
        }
        EXPECT_EQ(visited, c.visited) << c.waypoints << " waypoints: unexpected waypoint indices aimed at";
        // The visited set alone would also fit a car that never got anywhere; this shows that the
        // first waypoint was really reached and the index had its chance to change.
        EXPECT_LT(nearest, MovingAICar::kWaypointReach)
            << c.waypoints << " waypoints: the car came no closer than " << nearest << " to the first";
    }
    // Steering follows the point's side: a waypoint to the right steers right, in proportion.
    MakeEngine();
    SetUp();
    // The first point lies 30 to the right and 30 ahead, so the sideways share of its direction is
    // about 0.71, which leaves room above the 0.5 asked for after a moment of driving.
    MovingAICar* car = Car({0.f, 0.f, 0.f}, 0.f, Route({{30.f, 0.f, 30.f}, {60.f, 0.f, 60.f}}));
    StartDriving();
    EXPECT_GT(car->inputSteer, 0.5f) << "expected a waypoint 45° to the right to steer right";
    EXPECT_FLOAT_EQ(car->FrontLeftWheel->steerAngle, car->inputSteer * car->steeringSharpness);
}

TEST_F(TrafficCarTest, JoinsTheRouteAtTheWaypointStraightAheadInEitherDirection) {
    constexpr int kNone = -1, kForeign = -2; // nothing ahead; a waypoint of another route ahead
    struct Case {
        bool twoWay;
        int ahead; // the route's waypoint placed in front of the car
        int expected;
    };
    // A two-way car walks the four waypoints backwards, so the route's child 2 is found at 3 - 2 =
    // 1 in its list. With nothing ahead, or a waypoint that is not on the route, the preset index
    // 1 stays.
    const Case cases[] = {{false, 2, 2}, {true, 2, 1}, {false, kNone, 1}, {false, kForeign, 1}};
    for (const Case& c : cases) {
        MakeEngine();
        SetUp();
        GameObject* route = Route({{0.f, 0.f, 200.f}, {0.f, 0.f, 300.f}, {0.f, 0.f, 400.f}, {0.f, 0.f, 500.f}});
        MovingAICar* car = Car({0.f, 0.f, 0.f}, 0.f, route);
        car->Istwoway = c.twoWay;
        car->currentWaypoint = 1; // kept when the ray finds none of the route's waypoints
        // A non-negative case moves the route's own waypoint in front of the car, the foreign case
        // makes an object outside the route, and otherwise there is no marker at all.
        GameObject* marker = c.ahead >= 0          ? route->transform()->GetChild(c.ahead)->gameObject()
                             : c.ahead == kForeign ? GameObject::Create("Elsewhere")
                                                   : nullptr;
        if (marker) {
            marker->transform()->SetPosition(car->transform()->position() + Vector3(0.f, 0.f, 12.f));
            marker->tag = "Waypoint";
            auto* box = marker->AddComponent<engine::BoxCollider>();
            // A trigger is visible to the joining ray but does not stand in the car's way.
            box->isTrigger = true;
            box->size = {1.5f, 2.f, 0.5f};
            box->center = {0.f, 1.f, 0.f};
        }
        Frames(1);
        // The counter covers the whole physics world, so it is read directly around the call; rays
        // from the frame before stay out of the difference.
        const auto rays = engine::PhysicsWorld::Get().raycastCount();
        car->GetWaypointsAI();
        EXPECT_EQ(engine::PhysicsWorld::Get().raycastCount() - rays, 1u) << "joining casts one ray";
        ASSERT_EQ(car->waypoints.size(), 4u);
        const std::string first = c.twoWay ? "Waypoint3" : "Waypoint0";
        EXPECT_EQ(car->waypoints[0]->gameObject()->name, first) << "two-way " << c.twoWay;
        EXPECT_EQ(car->currentWaypoint, c.expected) << "two-way " << c.twoWay << ", waypoint ahead " << c.ahead;
    }
}

TEST_F(TrafficCarTest, ACarThatJoinedAtTheLastWaypointGoesOnToTheFirst) {
    // The last waypoint is placed at z 25, right in front of the car, while the first three start
    // at 200. The joining ray can then meet only the last one.
    GameObject* route = Route({{0.f, 0.f, 200.f}, {0.f, 0.f, 300.f}, {0.f, 0.f, 400.f}, {0.f, 0.f, 25.f}});
    GameObject* last = route->transform()->GetChild(3)->gameObject();
    last->tag = "Waypoint";
    auto* box = last->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {1.5f, 2.f, 0.5f};
    box->center = {0.f, 1.f, 0.f};
    MovingAICar* car = Car({0.f, 0.f, 0.f}, 0.f, route);
    StartDriving();
    ASSERT_EQ(car->currentWaypoint, 3) << "expected the car to join at the waypoint ahead, the route's last";
    // Stops as soon as the index changes and gives up after 360 frames, so a car that never moves
    // on fails the next check instead of looping forever.
    for (int frame = 0; frame < 6 * 60 && car->currentWaypoint == 3; ++frame)
        Frames(1);
    EXPECT_EQ(car->currentWaypoint, 0) << "past the last waypoint the route goes on from the first";
    // Waypoint 0 is still some 175 units away, so the index must hold for this second; a car stuck
    // on an endless advance would show another number.
    Seconds(1.f);
    EXPECT_EQ(car->currentWaypoint, 0);
}

TEST_F(TrafficCarTest, AboveThirtyUnitsPerSecondTheDragGrowsByOnePerFrame) {
    MovingAICar* car = Car({0.f, 0.f, 0.f});
    StartDriving();
    Seconds(1.f);
    // Well above the limit of 30, so that several frames pass before the growing drag has brought
    // the speed down.
    car->Myrigidbody->SetVelocity(car->transform()->forward() * 45.f);
    Frames(1);
    int grown = 0;
    // The drag is read before the frame and compared after it. The cap of 200 ends the loop if the
    // speed should never fall.
    while (Speed(car) >= MovingAICar::kCruiseLimit && grown < 200) {
        const float before = car->Myrigidbody->drag;
        Frames(1);
        // Once the speed has dropped under the limit, the next driving step follows the other drag
        // rule, so the comparison stops here.
        if (Speed(car) < MovingAICar::kCruiseLimit) break;
        // The speed read in this frame's driving step was above the limit.
        EXPECT_FLOAT_EQ(car->Myrigidbody->drag, before + 1.f) << "frame " << grown << " at speed " << Speed(car);
        ++grown;
    }
    EXPECT_GT(grown, 2) << "expected several frames above the limit";
    Frames(2);
    EXPECT_LT(Speed(car), MovingAICar::kCruiseLimit);
    // Below the limit the drag is a tenth of the speed, for example 2.9 at 29 units per second.
    // The tolerance covers the change of speed between writing the drag and reading it here.
    EXPECT_NEAR(car->Myrigidbody->drag, Speed(car) / 10.f, 0.5f) << "below the limit the drag follows the speed again";
}

TEST_F(TrafficCarTest, WithNoRoadUnderItsFrontTheCarStopsDrivingUntilRoadReturns) {
    // Only the two stretches of road are on the road layer; the gap between has nothing at all.
    MakeEngine();
    // Calls the base SetUp and not the fixture's own, whose 1000 unit road would fill the gap.
    EngineTest::SetUp();
    game::traffic::RegisterTrafficVehicleTemplates();
    Road({0.f, 0.f, 0.f}, {40.f, 60.f});    // z -30 … 30
    Road({0.f, 0.f, 131.f}, {40.f, 200.f}); // z 31 … 231
    MovingAICar* car = Car({0.f, 0.f, -20.f});
    StartDriving();
    int gapFrames = 0;
    bool drovePast = false;
    for (int frame = 0; frame < 15 * 60 && !drovePast; ++frame) {
        // Drag and steering are noted before the frame. A driving step would rewrite them, so
        // unchanged values show that none ran.
        const float drag = car->Myrigidbody->drag;
        const float steer = car->inputSteer;
        Frames(1);
        const float front = car->Raycastobj->position().z;
        // The gap runs from z 30 to 31; the 0.2 kept at both ends allows for the car moving
        // between its ray and this reading. At 30 units per second and 60 frames a second a frame
        // covers 0.5, so at least one falls into this window of 0.6.
        if (front > 30.2f && front < 30.8f) {
            ++gapFrames;
            EXPECT_FALSE(car->Ismoving) << "front over the gap at z " << front << ": expected the car not driving";
            EXPECT_FLOAT_EQ(car->Myrigidbody->drag, drag) << "no driving step runs over the gap";
            EXPECT_FLOAT_EQ(car->inputSteer, steer);
        }
        if (front > 40.f) {
            EXPECT_TRUE(car->Ismoving) << "road under the front again at z " << front;
            drovePast = car->transform()->position().z > 60.f;
        }
    }
    EXPECT_GT(gapFrames, 0) << "expected the front to pass over the gap";
    EXPECT_TRUE(drovePast) << "expected the car to drive on beyond the gap, at z " << car->transform()->position().z;

    // Something that is not road (here the plain ground) keeps the car's state as it was.
    MakeEngine();
    EngineTest::SetUp();
    game::traffic::RegisterTrafficVehicleTemplates();
    // The same kind of slab on layer 0: the ray below the front now hits something, but not road,
    // which is a different case from hitting nothing.
    Road({0.f, 0.f, 0.f}, {400.f, 400.f}, 0);
    MovingAICar* onGround = Car({0.f, 0.f, 0.f});
    Frames(1);
    EXPECT_FALSE(onGround->Ismoving);
    StartDriving();
    EXPECT_TRUE(onGround->Ismoving) << "starting sets it; ground that is not road leaves it set";
}

TEST_F(TrafficCarTest, AnObstacleBreaksTheCarDownForGoodAndOtherWallsDoNot) {
    struct Case {
        const char* tag;
        bool breaks;
    };
    // Wall, distance and speed are the same in both runs, so the tag alone explains the different
    // outcome.
    for (const Case& c : {Case{"Obstacle", true}, Case{"Untagged", false}}) {
        MakeEngine();
        SetUp();
        MovingAICar* car = Car({0.f, 0.f, 0.f});
        GameObject* wall = GameObject::Create("Wall");
        wall->tag = c.tag;
        // The near face is at z 24.5, close enough to be reached in the 5 s after the wait, yet
        // far enough for the car to arrive under its own power.
        wall->transform()->SetPosition({0.f, 0.f, 25.f});
        auto* box = wall->AddComponent<engine::BoxCollider>();
        box->size = {6.f, 2.f, 1.f};
        box->center = {0.f, 1.f, 0.f};
        StartDriving();
        Seconds(5.f);
        EXPECT_EQ(car->brokenDown(), c.breaks) << c.tag << ": broken down";
        EXPECT_EQ(car->FrontLeftWheel->enabled(), !c.breaks) << c.tag << ": wheels";
        if (!c.breaks) continue;
        EXPECT_FALSE(car->Isgrounded) << "without wheels the car cannot drive";
        EXPECT_FLOAT_EQ(car->FrontLeftWheel->radius, 0.f);
        // Nothing brings it back: not time, not the developer's key.
        auto& input = engine->Service<engine::InputState>();
        input.SetKey(engine::KeyCode::Space, true);
        Frames(1);
        input.SetKey(engine::KeyCode::Space, false);
        // With the wall gone nothing blocks the way any more, so a car that stays put does so
        // because it is broken down.
        wall->SetActive(false);
        const Vector3 at = car->transform()->position();
        Seconds(3.f);
        EXPECT_FALSE(car->FrontLeftWheel->enabled()) << "a broken-down car's wheels stay off";
        EXPECT_LT(glm::length(car->transform()->position() - at), 0.5f) << "a broken-down car stays where it is";
    }
}

TEST_F(TrafficCarTest, AnObstacleHitWhileWaitingKeepsTheCarBrokenDownWhenTheWaitEnds) {
    // The car settles on its body onto a slab tagged "Obstacle" before its wheels come on.
    GameObject* slab = GameObject::Find("Road");
    ASSERT_NE(slab, nullptr);
    // The slab is the road built by SetUp, found by name. It is tagged before the car exists, so
    // the very first touch already counts as hitting an obstacle.
    slab->tag = "Obstacle";
    MovingAICar* car = Car({0.f, 0.f, 0.f});
    // One second is long enough to land and still inside the two second wait, so the breakdown
    // comes before the wheels would be switched on.
    Seconds(1.f);
    ASSERT_TRUE(car->brokenDown()) << "expected the landing on the obstacle to break the car down";
    ASSERT_FALSE(car->Started) << "expected the car still waiting";
    const Vector3 at = car->transform()->position();
    // Four seconds have now passed, two more than the wait, so the switch-on at its end has had
    // every chance to bring the wheels back.
    Seconds(3.f);
    EXPECT_TRUE(car->Started) << "the wait ends as usual";
    EXPECT_FALSE(car->FrontLeftWheel->enabled()) << "expected the wheels to stay off after the wait, found on";
    EXPECT_FALSE(car->Isgrounded) << "expected the car without wheels, found it on them";
    EXPECT_LT(glm::length(car->transform()->position() - at), 0.5f)
        << "expected the broken-down car to stay where it is, moved " << glm::length(car->transform()->position() - at);
}

TEST_F(TrafficCarTest, BrakePadSlowsTheCarWhichThenDrivesOn) {
    MovingAICar* car = Car({0.f, 0.f, 0.f});
    game::traffic::BuildBrakePad(nullptr, {{0.f, 0.f, 40.f}, 0.f}, 6.f, 1.5f);
    StartDriving();
    float before = 0.f, slowest = 1e9f;
    bool entered = false;
    for (int frame = 0; frame < 20 * 60 && car->transform()->position().z < 70.f; ++frame) {
        // State and speed are taken before the frame because the pad acts during it; the speed
        // noted is the one the car had on arrival.
        const bool wasMoving = car->Ismoving;
        const float speed = Speed(car);
        Frames(1);
        // The change from driving to not driving marks the entry into the pad. It counts once, so
        // a later flicker cannot replace the arrival speed.
        if (!entered && wasMoving && !car->Ismoving) {
            entered = true;
            before = speed;
            EXPECT_FLOAT_EQ(car->Myrigidbody->drag, MovingAICar::kTriggerDrag) << "the pad sets the drag";
        }
        // The slowest speed is tracked only from the entry on; otherwise the standstill at the
        // start would make any pad look strong.
        if (entered) slowest = std::min(slowest, Speed(car));
    }
    ASSERT_TRUE(entered) << "expected the pad to stop the car driving for a while";
    EXPECT_LT(slowest, 0.5f * before) << "expected the pad to brake the car: " << before << " -> " << slowest;
    EXPECT_GT(car->transform()->position().z, 70.f) << "expected the car to drive on after the pad";
    EXPECT_TRUE(car->Ismoving);
}

TEST_F(TrafficCarTest, SpaceKeyJoinsTheRouteAndSwitchesTheWheelsOnEarly) {
    MovingAICar* car = Car({0.f, 0.f, 0.f});
    // Two frames are far less than the start wait, so wheels that come on in the next frame were
    // switched on by the key.
    Frames(2);
    ASSERT_FALSE(car->FrontLeftWheel->enabled());
    auto& input = engine->Service<engine::InputState>();
    input.SetKey(engine::KeyCode::Space, true);
    Frames(1);
    input.SetKey(engine::KeyCode::Space, false);
    EXPECT_TRUE(car->Ismoving && car->Isgrounded) << "expected the key to set the car moving on its wheels";
    EXPECT_TRUE(car->FrontLeftWheel->enabled());
    // The default route has two waypoints, and before the key the car was still waiting, so a full
    // list means that the key did the joining.
    EXPECT_EQ(car->waypoints.size(), 2u) << "expected the route joined";
    EXPECT_FALSE(car->Started) << "the key does not cut the start wait short";
}

TEST_F(TrafficCarTest, EachFrameCastsAtMostSixRaysPerCar) {
    MovingAICar* car = Car({0.f, 0.f, 0.f});
    // Stands 20 units ahead of the first car, so that car's checks have a vehicle to look at as
    // well as a light further on.
    MovingAICar* other = Car({0.f, 0.f, 20.f});
    Frames(1);
    Signal(car, 45.f, 180.f, "Redsignal");
    StartDriving();
    for (MovingAICar* c : {car, other}) {
        const auto before = engine::PhysicsWorld::Get().raycastCount();
        // Called directly instead of running a frame, because the counter is shared and a frame
        // would add up the rays of both cars.
        c->LateUpdate();
        const auto cast = engine::PhysicsWorld::Get().raycastCount() - before;
        EXPECT_LE(cast, 6u) << "expected at most six rays in one frame's checks, found " << cast;
        EXPECT_GE(cast, 2u) << "the front and road rays always run, found " << cast;
    }
}

} // namespace
