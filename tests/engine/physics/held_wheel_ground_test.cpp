// A car held still casts the same suspension rays step after step, and its wheels may take the
// last cast's answer instead of casting again. Whatever code does to the ground in between
// (moves it, resizes it, puts it on a layer the wheels ignore, replaces it), each wheel must report
// exactly the ground a fresh cast over every object finds: the same hit or none, the same point
// and normal to the bit, the same collider.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kGroundLayer = 3;
constexpr int kIgnoredLayer = 5;
constexpr int kWheelLayer = 7;

class HeldWheelGroundTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ground = MakeGround({0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f});
        // Two slabs meeting at x = 0 under the left wheels: a ray there is given both.
        MakeGround({-5.f, -0.25f, 0.f}, {10.f, 0.5f, 10.f});
        MakeGround({5.f, -0.25f, 0.f}, {10.f, 0.5f, 10.f});
        car = GameObject::Create("HeldCar");
        car->transform()->SetPosition({-0.8f, 0.6f, 0.f});
        body = car->AddComponent<Rigidbody>();
        body->mass = 1000.f;
        body->SetKinematic(true); // held, as at a red light: the rays stay put
        const std::array<Vector3, 4> spots = {Vector3{-0.8f, 0.f, 1.4f}, Vector3{0.8f, 0.f, 1.4f},
                                              Vector3{-0.8f, 0.f, -1.4f}, Vector3{0.8f, 0.f, -1.4f}};
        for (std::size_t i = 0; i < spots.size(); ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i), car);
            w->layer = kWheelLayer;
            w->transform()->SetLocalPosition(spots[i]);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.4f;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }

    GameObject* MakeGround(Vector3 position, Vector3 size) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = kGroundLayer;
        g->transform()->SetPosition(position);
        g->AddComponent<BoxCollider>()->size = size;
        return g;
    }

    static std::array<std::uint32_t, 3> Bits(const Vector3& v) {
        return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
                std::bit_cast<std::uint32_t>(v.z)};
    }

    struct Fresh {
        bool hit = false;
        RaycastHit ground;
    };
    // What a fresh cast over every object finds under each wheel now. Taken just before a step that
    // changes nothing, it is what the step's own casts meet (Bullet's order, which breaks ties
    // between equally near slabs, is reshuffled by each step, so a cast after the step is no
    // reference).
    std::array<Fresh, 4> FreshGround() {
        PhysicsWorld& physics = PhysicsWorld::Get();
        std::array<Fresh, 4> out;
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            const WheelCollider* w = wheels[i];
            const Vector3 up(0.f, 1.f, 0.f);
            const Vector3 origin = w->transform()->position() + up * w->radius;
            out[i].hit = physics.Raycast(origin, -up, w->suspensionDistance + 2.f * w->radius,
                                         physics.LayerMask(w->gameObject()->layer), false, body, out[i].ground,
                                         PhysicsWorld::RayShapes::convexCastEveryObject);
        }
        return out;
    }
    void ExpectGround(const std::array<Fresh, 4>& fresh, const std::string& after) {
        for (std::size_t i = 0; i < wheels.size(); ++i) {
            WheelHit hit;
            const bool grounded = wheels[i]->GetGroundHit(hit);
            const std::string where = wheels[i]->gameObject()->name + " " + after;
            ASSERT_EQ(grounded, fresh[i].hit) << where << ": the wheel and a fresh cast disagree on the ground";
            if (!grounded) continue;
            EXPECT_EQ(Bits(hit.point), Bits(fresh[i].ground.point)) << where << ": hit point differs";
            EXPECT_EQ(Bits(hit.normal), Bits(fresh[i].ground.normal)) << where << ": hit normal differs";
            EXPECT_EQ(hit.collider, fresh[i].ground.collider) << where << ": ground collider differs";
        }
    }

    GameObject* ground = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(HeldWheelGroundTest, EveryChangeToTheGroundReachesTheWheelsOfAHeldCar) {
    struct Change {
        std::string what;
        std::function<void()> apply;
        bool grounded; // whether the left wheels stand on something afterwards
    };
    GameObject* replacement = nullptr;
    const std::vector<Change> changes = {
        {"held still", [] {}, true},
        {"after the ground rose a little",
         [&] {
             ground->transform()->SetPosition({0.f, -0.45f, 0.f});
         },
         true},
        {"after the ground slid a millimetre",
         [&] {
             ground->transform()->SetPosition({0.001f, -0.45f, 0.f});
         },
         true},
        {"after the ground grew wider (same top face)",
         [&] {
             ground->GetComponent<BoxCollider>()->size = {80.f, 1.f, 80.f};
         },
         true},
        {"after the slabs went",
         [&] {
             for (BoxCollider* box : GameObject::FindObjectsOfType<BoxCollider>())
                 if (box->gameObject() != ground && box->gameObject()->name == "Ground") Destroy(box->gameObject());
         },
         true},
        {"after the ground moved to a layer the wheels ignore",
         [&] {
             PhysicsWorld::Get().IgnoreLayerCollision(kWheelLayer, kIgnoredLayer, true);
             ground->layer = kIgnoredLayer;
         },
         false},
        {"after the ground came back to its layer", [&] { ground->layer = kGroundLayer; }, true},
        {"after the wheels stopped seeing the ground's layer",
         [&] { PhysicsWorld::Get().IgnoreLayerCollision(kWheelLayer, kGroundLayer, true); }, false},
        {"after the wheels saw it again",
         [&] { PhysicsWorld::Get().IgnoreLayerCollision(kWheelLayer, kGroundLayer, false); }, true},
        {"after the ground was replaced by another in its place",
         [&] {
             Destroy(ground);
             replacement = MakeGround({0.001f, -0.45f, 0.f}, {80.f, 1.f, 80.f});
         },
         true},
    };
    Frames(3);
    for (const Change& c : changes) {
        c.apply();
        Frames(1); // the change takes effect; the steps after it find the rays and the ground unchanged
        for (int step = 1; step <= 3; ++step) {
            const std::array<Fresh, 4> fresh = FreshGround();
            Frames(1);
            ExpectGround(fresh, c.what + ", step " + std::to_string(step));
            EXPECT_EQ(wheels[0]->isGrounded(), c.grounded) << c.what << ", step " << step;
        }
    }
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->gameObject(), replacement) << "the wheel should stand on the new ground";
}

} // namespace
