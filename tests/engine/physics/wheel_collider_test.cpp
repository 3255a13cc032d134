// Wheel colliders holding up, driving, braking and steering a body on real Bullet.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace engine;

// Builds a flat road and a 1000 kg cart on four wheel colliders, then checks how the cart behaves
// once physics has run. SetUp makes the scene through raw pointers that the tests share. Each test
// first lets time pass, since the cart starts 0.1 above the height where its wheels first reach
// the road. After that, wheel fields are written directly and their effect is read from the cart's
// transform and velocity after more simulated time.
class WheelColliderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ground = GameObject::Create("Road");
        // The box is 1 high, so a centre at -0.5 puts the road surface at y = 0 and the heights
        // checked below are heights above the road.
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {400.f, 1.f, 400.f};
        car = GameObject::Create("Cart");
        car->transform()->SetPosition({0.f, 0.8f, 0.f});
        body = car->AddComponent<Rigidbody>();
        body->mass = 1000.f;
        GameObject* shell = GameObject::Create("Body", car);
        shell->transform()->SetLocalPosition({0.f, 0.3f, 0.f});
        shell->AddComponent<BoxCollider>()->size = {1.8f, 0.6f, 4.f};
        // Order matters: indices 0 and 1 are the front pair (z = 1.4), which the steering test
        // turns, and 2 and 3 are the rear pair.
        const std::array<Vector3, 4> spots = {Vector3{-0.8f, 0.f, 1.4f}, Vector3{0.8f, 0.f, 1.4f},
                                              Vector3{-0.8f, 0.f, -1.4f}, Vector3{0.8f, 0.f, -1.4f}};
        for (std::size_t i = 0; i < spots.size(); ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i), car);
            w->transform()->SetLocalPosition(spots[i]);
            wheels[i] = w->AddComponent<WheelCollider>();
            wheels[i]->radius = 0.4f;
            wheels[i]->suspensionDistance = 0.3f;
        }
    }
    // Signed speed along the cart's own nose: the dot product drops sideways and vertical motion,
    // and rolling backwards gives a negative value.
    float Forward() const { return glm::dot(body->velocity(), car->transform()->forward()); }
    // Sets both torques together so that no motor torque from an earlier phase keeps working
    // against the brakes, or the reverse.
    void SetAll(float motor, float brake) {
        for (WheelCollider* w : wheels) {
            w->motorTorque = motor;
            w->brakeTorque = brake;
        }
    }

    GameObject* ground = nullptr;
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(WheelColliderTest, SuspensionHoldsTheBodyAndReportsTheGround) {
    Seconds(2.f);
    // Rest: each spring carries a quarter of the weight, 1000 * 9.81 / 4 / 35000 = 0.07 compression.
    const float y = car->transform()->position().y;
    EXPECT_NEAR(y, 0.4f + 0.3f - 0.07f, 0.02f) << "expected the body at spring rest height, found " << y;
    for (WheelCollider* w : wheels) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit)) << w->gameObject()->name << " should stand on the road";
        EXPECT_EQ(hit.collider->gameObject(), ground) << "expected the road as the ground collider";
        // A quarter of the weight is 2452.5, so the margin of 150 allows about 6 percent for a
        // body that is still settling.
        EXPECT_NEAR(hit.force, 1000.f * 9.81f / 4.f, 150.f) << "expected a quarter of the weight, found " << hit.force;
    }
}

TEST_F(WheelColliderTest, RadiusZeroOrDisabledMeansNoContact) {
    Seconds(1.f);
    // Two separate ways to lose contact: wheel 0 stays enabled without a radius, while wheel 1
    // keeps its radius but is disabled.
    wheels[0]->radius = 0.f;
    wheels[1]->SetEnabled(false);
    Frames(2);
    WheelHit hit;
    EXPECT_FALSE(wheels[0]->GetGroundHit(hit)) << "a wheel of radius 0 touches nothing";
    EXPECT_FALSE(wheels[1]->isGrounded()) << "a disabled wheel touches nothing";
    // Wheel 1 is now both disabled and without radius, so bringing it back later takes SetEnabled
    // as well as the radius.
    for (WheelCollider* w : wheels)
        w->radius = 0.f;
    Seconds(1.5f);
    // Without wheels the body rests on its own box: its bottom is 0.0 above the object's origin.
    EXPECT_NEAR(car->transform()->position().y, 0.f, 0.06f)
        << "expected the body down on the road, found y " << car->transform()->position().y;

    // Switched on again with their radius back, the wheels lift the body onto its springs.
    wheels[1]->SetEnabled(true);
    for (WheelCollider* w : wheels)
        w->radius = 0.4f;
    Seconds(2.f);
    for (WheelCollider* w : wheels)
        EXPECT_TRUE(w->isGrounded()) << w->gameObject()->name << " should stand on the road again";
    EXPECT_NEAR(car->transform()->position().y, 0.63f, 0.03f)
        << "expected the body back at spring rest height, found y " << car->transform()->position().y;
}

TEST_F(WheelColliderTest, MotorDrivesBrakeStopsAndSteeringTurns) {
    Seconds(0.5f);
    // Four wheels at torque 600 and radius 0.4 push with at most 4 * 600 / 0.4 = 6000, which is 6
    // m/s² on 1000 kg and about 12 m/s after two seconds. The bound of 5 leaves room for slip and
    // losses.
    SetAll(600.f, 0.f);
    Seconds(2.f);
    const float driven = Forward();
    EXPECT_GT(driven, 5.f) << "expected the motor to drive the body forward, found " << driven;
    EXPECT_GT(wheels[0]->rpm(), 0.f) << "a forward-rolling wheel turns forward";
    SetAll(0.f, 3000.f);
    Seconds(3.f);
    EXPECT_LT(std::abs(Forward()), 0.1f) << "expected the brakes to stop the body, found " << Forward();
    // The brakes stay on during this second, so comparing positions catches a slow creep that the
    // speed limit above would let through.
    const Vector3 stopAt = car->transform()->position();
    Seconds(1.f);
    EXPECT_LT(glm::length(car->transform()->position() - stopAt), 0.05f) << "a braked body stays put";

    SetAll(600.f, 0.f);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 20.f;
    Seconds(3.f);
    const float yaw = car->transform()->eulerAngles().y;
    EXPECT_GT(yaw, 20.f) << "positive steering turns towards +x (yaw grows), found yaw " << yaw;
    // If a turn the wrong way reads as a wrapped angle such as 340, it would pass the lower bound
    // alone; this upper bound rejects it.
    EXPECT_LT(yaw, 180.f);
}

} // namespace
