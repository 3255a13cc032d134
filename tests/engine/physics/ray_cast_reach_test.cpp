// The convex cast over the objects within a ray's reach, nearest first, against the same cast over
// every object the broadphase names (Bullet's own order), and the exact ray that stops looking past
// its nearest hit against the exact ray over Bullet's whole walk: the hit, its point, normal,
// distance and collider must agree bit for bit, or the wheels' handling and the recorded traffic
// runs change.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace engine;
using Shapes = PhysicsWorld::RayShapes;

class RayCastReachTest : public testing_support::EngineTest {
protected:
    GameObject* Box(const std::string& name, Vector3 position, Vector3 size, Vector3 euler = Vector3(0.f),
                    int layer = 0) {
        GameObject* o = GameObject::Create(name);
        o->layer = layer;
        o->transform()->SetPosition(position);
        o->transform()->SetEulerAngles(euler);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    GameObject* Ball(const std::string& name, Vector3 position, float radius) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(position);
        o->AddComponent<SphereCollider>()->radius = radius;
        return o;
    }
    // A resting body of two boxes side by side along x.
    Rigidbody* TwoPartBody(const std::string& name, Vector3 position) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(position);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->SetKinematic(true);
        for (float x : {-0.6f, 0.6f}) {
            GameObject* part = GameObject::Create(name + (x < 0.f ? "L" : "R"), o);
            part->transform()->SetLocalPosition({x, 0.f, 0.f});
            part->AddComponent<BoxCollider>()->size = {1.f, 0.5f, 2.f};
        }
        return rb;
    }

    // The first difference between the two casts of one ray, or "" when they agree bit for bit.
    static std::string Compare(Vector3 origin, Vector3 direction, float reach, std::uint32_t mask,
                               const Rigidbody* ignore, Shapes fastShapes = Shapes::convexCast,
                               Shapes referenceShapes = Shapes::convexCastEveryObject) {
        auto& world = PhysicsWorld::Get();
        RaycastHit fast, reference;
        const bool gotFast = world.Raycast(origin, direction, reach, mask, false, ignore, fast, fastShapes);
        const bool gotReference =
            world.Raycast(origin, direction, reach, mask, false, ignore, reference, referenceShapes);
        if (gotFast != gotReference)
            return std::string("a hit from ") + (gotFast ? "the reach cast only" : "the reference only");
        if (!gotFast) return "";
        auto same = [](const Vector3& a, const Vector3& b) {
            return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
                   std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
                   std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
        };
        if (fast.collider != reference.collider)
            return "collider " + fast.gameObject()->name + " against " + reference.gameObject()->name;
        if (std::bit_cast<std::uint32_t>(fast.distance) != std::bit_cast<std::uint32_t>(reference.distance))
            return "distance " + std::to_string(fast.distance) + " against " + std::to_string(reference.distance);
        if (!same(fast.point, reference.point)) return "point";
        if (!same(fast.normal, reference.normal)) return "normal";
        return "";
    }
};

TEST_F(RayCastReachTest, NamedRaysAgreeWithTheCastOverEveryObject) {
    // Ground of two overlapping road pieces at one height (equal distances: Bullet's order decides),
    // a ramp with its margin-rounded foot just under the road surface, a ball, a two-part body, a
    // box on a layer the masked rays do not see, and a stack of thin plates (more objects in reach
    // than the cast keeps in its list).
    Box("RoadA", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    Box("RoadB", {10.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    Box("Ramp", {0.f, 0.45f, 30.f}, {7.f, 0.6f, 10.2f}, {-11.3f, 0.f, 0.f});
    Ball("Ball", {-12.f, 1.f, 0.f}, 1.f);
    Rigidbody* body = TwoPartBody("Body", {12.f, 1.f, 8.f});
    Box("Hidden", {5.f, 2.f, -5.f}, {2.f, 1.f, 2.f}, Vector3(0.f), 9);
    for (int i = 0; i < 24; ++i)
        Box("Plate" + std::to_string(i), {-20.f, 3.f + 0.2f * static_cast<float>(i), -20.f}, {3.f, 0.05f, 3.f});
    Frames(1);

    const Vector3 down{0.f, -1.f, 0.f};
    const std::uint32_t all = Physics::kAllLayers, no9 = all & ~(1u << 9);
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        float reach;
        std::uint32_t mask;
        const Rigidbody* ignore;
    };
    const Case cases[] = {
        {"ground where the two pieces overlap", {5.f, 1.f, 3.f}, down, 2.f, all, nullptr},
        {"ground of one piece", {-15.f, 1.f, 3.f}, down, 2.f, all, nullptr},
        {"starting half a millimetre above the ground", {-15.f, 0.0005f, 3.f}, down, 2.f, all, nullptr},
        {"starting inside the ground", {-15.f, -0.2f, 3.f}, down, 2.f, all, nullptr},
        {"ramp foot, on the slope", {0.f, 1.f, 25.2f}, down, 2.f, all, nullptr},
        {"ramp foot, at the seam", {0.f, 1.f, 24.93f}, down, 2.f, all, nullptr},
        {"ramp foot, just before it", {0.f, 1.f, 24.9f}, down, 2.f, all, nullptr},
        {"ramp side edge, grazing", {3.52f, 2.f, 30.f}, down, 3.f, all, nullptr},
        {"ramp top edge, going over", {0.f, 3.f, 35.1f}, {0.f, -0.3f, 1.f}, 5.f, all, nullptr},
        {"ball, head on", {-12.f, 4.f, 0.f}, down, 5.f, all, nullptr},
        {"ball, grazing at 0.5 mm", {-10.9995f, 4.f, 0.f}, down, 5.f, all, nullptr},
        {"ball, passing 5 mm by", {-10.995f, 4.f, 0.f}, down, 5.f, all, nullptr},
        {"body, both parts in reach", {14.f, 1.f, 8.f}, {-1.f, 0.f, 0.f}, 5.f, all, nullptr},
        {"body ignored: the ground beyond", {12.f, 3.f, 8.f}, down, 5.f, all, body},
        {"masked box: the ground beyond", {5.f, 4.f, -5.f}, down, 6.f, no9, nullptr},
        {"box on its own layer", {5.f, 4.f, -5.f}, down, 6.f, all, nullptr},
        {"stack of plates from above", {-20.f, 10.f, -20.f}, down, 10.f, all, nullptr},
        {"stack of plates from below", {-20.f, 0.5f, -20.f}, {0.f, 1.f, 0.f}, 10.f, all, nullptr},
        {"nothing in reach", {100.f, 50.f, 100.f}, down, 10.f, all, nullptr},
    };
    for (const Case& c : cases) {
        const std::string difference = Compare(c.origin, c.direction, c.reach, c.mask, c.ignore);
        EXPECT_EQ(difference, "") << c.what << ": expected the same hit as the cast over every object";
    }
}

TEST_F(RayCastReachTest, RaysAcrossEdgesCornersAndSeamsAgreeWithTheCastOverEveryObject) {
    // Rotated boxes and balls packed close, and rays drawn at random through them: straight down as
    // the wheels cast, and in every direction, from near and far.
    for (int i = 0; i < 12; ++i) {
        const float x = static_cast<float>(i % 4) * 1.7f, z = static_cast<float>(i / 4) * 1.9f;
        Box("Box" + std::to_string(i), {x, 0.3f * static_cast<float>(i % 3), z}, {1.5f, 0.4f + 0.1f * i, 1.2f},
            {7.f * static_cast<float>(i), 13.f * static_cast<float>(i), 3.f * static_cast<float>(i % 5)});
        Ball("Ball" + std::to_string(i), {x + 0.8f, 0.6f, z + 0.9f}, 0.2f + 0.05f * static_cast<float>(i % 4));
    }
    Frames(1);
    std::mt19937 draw(11);
    auto range = [&draw](float a, float b) { return std::uniform_real_distribution<float>(a, b)(draw); };
    auto anyDirection = [&range] {
        for (;;) {
            const Vector3 v{range(-1.f, 1.f), range(-1.f, 1.f), range(-1.f, 1.f)};
            const float length = glm::length(v);
            if (length > 0.1f && length <= 1.f) return v / length;
        }
    };
    int differing = 0;
    std::string first;
    for (int n = 0; n < 3000; ++n) {
        const Vector3 target{range(-1.f, 6.5f), range(-0.5f, 2.f), range(-1.f, 5.f)};
        const bool wheelRay = n % 2 == 0;
        const Vector3 direction = wheelRay ? Vector3(0.f, -1.f, 0.f) : anyDirection();
        const float back = wheelRay ? range(0.01f, 1.5f) : range(0.01f, 6.f);
        const Vector3 origin = target - direction * back;
        const std::string difference = Compare(origin, direction, back + range(0.f, 3.f), Physics::kAllLayers, nullptr);
        if (difference.empty()) continue;
        if (differing++ == 0) first = "ray " + std::to_string(n) + ": " + difference;
    }
    EXPECT_EQ(differing, 0) << "expected every ray to agree with the cast over every object, found " << differing
                            << " differing, the first " << first;
}

TEST_F(RayCastReachTest, RaysThroughFastBodiesAndTiesAgreeWithBulletsWholeWalk) {
    // A town block of statics, a kinematic slab lying flush with a static one (equal distances
    // between a body and a static: the walk's order decides), and bodies thrown fast across it, so
    // that every step leaves them well outside the boxes the broadphase last gave them.
    for (int i = 0; i < 40; ++i) {
        const float x = static_cast<float>(i % 8) * 6.f - 20.f, z = static_cast<float>(i / 8) * 7.f - 15.f;
        Box("House" + std::to_string(i), {x, 1.5f, z}, {3.f + 0.2f * static_cast<float>(i % 5), 3.f, 2.5f},
            {0.f, 9.f * static_cast<float>(i), 0.f});
    }
    Box("Street", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
    Box("Slab", {30.f, 0.25f, 0.f}, {2.f, 0.5f, 2.f});
    GameObject* flush = GameObject::Create("FlushSlab");
    flush->transform()->SetPosition({32.f, 0.25f, 0.f});
    auto* flushBody = flush->AddComponent<Rigidbody>();
    flushBody->SetKinematic(true);
    flush->AddComponent<BoxCollider>()->size = {2.f, 0.5f, 2.f};
    // Thin kinematic plates across the thrown bodies' path on a layer they pass through: a ray
    // from ahead meets a body's front before the plate it is passing, where the box the broadphase
    // holds for the body still lies behind the plate.
    Physics::IgnoreLayerCollision(8, 9, true);
    for (int i = 0; i < 10; ++i) {
        GameObject* plate = GameObject::Create("Plate" + std::to_string(i));
        plate->layer = 9;
        plate->transform()->SetPosition({-25.f + 5.f * static_cast<float>(i), 2.f, -5.f + static_cast<float>(i)});
        plate->AddComponent<Rigidbody>()->SetKinematic(true);
        plate->AddComponent<BoxCollider>()->size = {4.f, 4.f, 0.05f};
    }
    std::vector<Rigidbody*> thrown;
    for (int i = 0; i < 10; ++i) {
        GameObject* o = GameObject::Create("Thrown" + std::to_string(i));
        o->layer = 8;
        o->transform()->SetPosition({-25.f + 5.f * static_cast<float>(i), 2.f + 0.3f * static_cast<float>(i), -20.f});
        auto* rb = o->AddComponent<Rigidbody>();
        rb->useGravity = false;
        if (i % 2 == 0)
            o->AddComponent<BoxCollider>()->size = {1.8f, 0.7f, 4.2f};
        else
            o->AddComponent<SphereCollider>()->radius = 0.6f;
        thrown.push_back(rb);
    }
    Frames(1);
    for (std::size_t i = 0; i < thrown.size(); ++i) {
        thrown[i]->SetVelocity({8.f * static_cast<float>(i % 3) - 8.f, 0.f, 35.f});
        thrown[i]->SetAngularVelocity({0.f, 3.f, 0.f});
    }

    const std::uint32_t all = Physics::kAllLayers;
    // The seam between the slab and the flush slab, met along its top and from the side.
    const Vector3 seamOrigins[] = {{31.f, 3.f, 0.f}, {31.f, 0.25f, 5.f}};
    const Vector3 seamDirections[] = {{0.f, -1.f, 0.f}, {0.f, 0.f, -1.f}};
    for (int i = 0; i < 2; ++i)
        for (Shapes pair : {Shapes::exact, Shapes::convexCast}) {
            const Shapes reference = pair == Shapes::exact ? Shapes::exactEveryObject : Shapes::convexCastEveryObject;
            EXPECT_EQ(Compare(seamOrigins[i], seamDirections[i], 10.f, all, nullptr, pair, reference), "")
                << "seam ray " << i << (pair == Shapes::exact ? " (exact)" : " (convex cast)");
        }

    std::mt19937 draw(5);
    auto range = [&draw](float a, float b) { return std::uniform_real_distribution<float>(a, b)(draw); };
    int differing = 0;
    std::string first;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        for (int n = 0; n < 60; ++n) {
            // Long rays through the block as the traffic looks ahead, and short ones down on the
            // thrown bodies as wheels look for the ground.
            const Rigidbody* near = thrown[static_cast<std::size_t>(n) % thrown.size()];
            const Vector3 at = near->transform()->position() + Vector3(range(-1.f, 1.f), 0.f, range(-2.f, 2.f));
            if (n % 4 == 3) {
                // From ahead of a body, straight back along its path.
                const Vector3 from =
                    near->transform()->position() + Vector3(range(-0.8f, 0.8f), range(-0.3f, 0.3f), range(3.f, 8.f));
                for (Shapes pair : {Shapes::exact, Shapes::convexCast}) {
                    const Shapes reference =
                        pair == Shapes::exact ? Shapes::exactEveryObject : Shapes::convexCastEveryObject;
                    const std::string difference = Compare(from, {0.f, 0.f, -1.f}, 20.f, all, nullptr, pair, reference);
                    if (difference.empty()) continue;
                    if (differing++ == 0)
                        first = "frame " + std::to_string(frame) + " ray " + std::to_string(n) +
                                " from ahead: " + difference;
                }
                continue;
            }
            const bool longRay = n % 3 != 0;
            const float angle = range(0.f, 6.2832f);
            const Vector3 direction =
                longRay ? Vector3(std::sin(angle), range(-0.05f, 0.05f), std::cos(angle)) : Vector3(0.f, -1.f, 0.f);
            const Vector3 origin =
                longRay ? at - glm::normalize(direction) * range(2.f, 30.f) : at + Vector3(0.f, 1.5f, 0.f);
            const float reach = longRay ? 50.f : 3.f;
            for (Shapes pair : {Shapes::exact, Shapes::convexCast}) {
                const Shapes reference =
                    pair == Shapes::exact ? Shapes::exactEveryObject : Shapes::convexCastEveryObject;
                const std::string difference = Compare(origin, direction, reach, all, nullptr, pair, reference);
                if (difference.empty()) continue;
                if (differing++ == 0)
                    first = "frame " + std::to_string(frame) + " ray " + std::to_string(n) +
                            (pair == Shapes::exact ? " (exact): " : " (convex cast): ") + difference;
            }
        }
    }
    EXPECT_EQ(differing, 0) << "expected every ray to agree with Bullet's whole walk, found " << differing
                            << " differing, the first " << first;
}

TEST_F(RayCastReachTest, RaysOverAStreetMapOfLongRoadsAgreeWithBulletsWholeWalk) {
    // A town as the traffic drives it: a ground under everything, long straight roads both ways
    // that meet at crossings (each box the length of the map but a road wide, laid on the grid's
    // cells), kerbs along them, small boxes at the roadside and cars on the roads. Short rays down
    // and long rays along the roads and across them must meet what Bullet's whole walk meets.
    Box("Ground", {0.f, -1.02f, 0.f}, {1000.f, 1.f, 1000.f});
    for (int i = 0; i < 3; ++i) {
        const float at = -200.f + 200.f * static_cast<float>(i);
        Box("RoadEastWest" + std::to_string(i), {0.f, -0.5f, at}, {880.f, 1.f, 12.f});
        Box("RoadNorthSouth" + std::to_string(i), {at, -0.5f, 0.f}, {12.f, 1.f, 880.f});
        Box("Kerb" + std::to_string(i), {0.f, -0.4f, at + 7.5f}, {880.f, 1.f, 3.f});
    }
    for (int i = 0; i < 60; ++i) {
        const float along = -420.f + 14.f * static_cast<float>(i);
        Box("Sign" + std::to_string(i), {along, 0.5f, -193.f}, {0.6f, 1.f, 0.6f},
            {0.f, 7.f * static_cast<float>(i), 0.f});
        if (i % 3 == 0) TwoPartBody("Car" + std::to_string(i), {along + 5.f, 0.25f, -200.f + (i % 2 ? 3.f : -3.f)});
    }
    Frames(1);
    std::mt19937 draw(23);
    auto range = [&draw](float a, float b) { return std::uniform_real_distribution<float>(a, b)(draw); };
    int differing = 0;
    std::string first;
    for (int n = 0; n < 2000; ++n) {
        // Near the first east-west road, where the cars and signs are, or anywhere on the map.
        const bool nearCars = n % 3 != 2;
        const Vector3 origin = nearCars ? Vector3{range(-430.f, 430.f), range(0.1f, 1.5f), range(-210.f, -185.f)}
                                        : Vector3{range(-450.f, 450.f), range(0.1f, 3.f), range(-450.f, 450.f)};
        Vector3 direction{0.f, -1.f, 0.f};
        float reach = range(0.5f, 3.f);
        if (n % 2 == 1) { // along or across the roads, the traffic's look ahead
            const float yaw = n % 4 == 1 ? 90.f * static_cast<float>(n % 8 / 2) : range(0.f, 360.f);
            direction = {std::sin(glm::radians(yaw)), range(-0.05f, 0.f), std::cos(glm::radians(yaw))};
            reach = range(2.f, 60.f);
        }
        for (auto [fast, reference] : {std::pair{Shapes::exact, Shapes::exactEveryObject},
                                       std::pair{Shapes::convexCast, Shapes::convexCastEveryObject}}) {
            const std::string difference =
                Compare(origin, direction, reach, Physics::kAllLayers, nullptr, fast, reference);
            if (difference.empty()) continue;
            if (differing++ == 0) first = "ray " + std::to_string(n) + ": " + difference;
        }
    }
    EXPECT_EQ(differing, 0) << "expected every ray to agree with Bullet's whole walk, found " << differing
                            << " differing, the first " << first;
}

TEST_F(RayCastReachTest, RaysBetweenStepsSeeObjectsAddedHiddenMovedAndRebuiltSinceTheLastStep) {
    // Changes made by code between two steps reach Bullet at once (a collider added or switched
    // off, a body made kinematic), and the very next ray must find what Bullet now holds.
    Box("Ground", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f});
    Rigidbody* body = TwoPartBody("Body", {3.f, 0.25f, 0.f});
    Frames(2);
    const Vector3 down{0.f, -1.f, 0.f};
    const std::uint32_t all = Physics::kAllLayers;
    auto hitName = [&](Vector3 origin) {
        RaycastHit hit;
        if (!PhysicsWorld::Get().Raycast(origin, down, 10.f, all, false, nullptr, hit)) return std::string("nothing");
        return hit.gameObject()->name;
    };
    const Vector3 above{-4.f, 5.f, 2.f};
    ASSERT_EQ(hitName(above), "Ground");

    GameObject* crate = Box("Crate", {-4.f, 1.f, 2.f}, {1.f, 1.f, 1.f});
    EXPECT_EQ(hitName(above), "Crate") << "a box added after the step";
    crate->SetActive(false);
    EXPECT_EQ(hitName(above), "Ground") << "a box switched off after the step";
    crate->SetActive(true);
    EXPECT_EQ(hitName(above), "Crate") << "a box switched on again";

    body->SetKinematic(false); // the body is built afresh in Bullet at the next ray
    for (Shapes pair : {Shapes::exact, Shapes::convexCast}) {
        const Shapes reference = pair == Shapes::exact ? Shapes::exactEveryObject : Shapes::convexCastEveryObject;
        EXPECT_EQ(Compare({3.6f, 4.f, 0.f}, down, 10.f, all, nullptr, pair, reference), "") << "a rebuilt body";
        EXPECT_EQ(Compare({-4.f, 4.f, 2.f}, down, 10.f, all, nullptr, pair, reference), "") << "the added box";
    }
}

} // namespace
