// Transforms: Euler convention, parenting and point conversion.
#include "engine/core/game_object.h"
#include "tests/support/engine_test.h"

#include <glm/gtc/epsilon.hpp>

using namespace engine;

namespace {

// Fixes the conventions for poses: angles are in degrees, forward is +z at rest, positive yaw
// turns it towards +x and positive pitch tips it down. The tests set a pose through one call and
// read it back through another, comparing within a tolerance because the trigonometry leaves small
// errors.
class Transforms : public testing_support::EngineTest {};

// The tolerance applies to each component by itself, not to the distance between the points.
void ExpectNear(const Vector3& expected, const Vector3& actual, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(expected, actual, eps)))
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") found (" << actual.x << ", "
        << actual.y << ", " << actual.z << ")";
}

TEST_F(Transforms, PositiveYawTurnsForwardTowardsPlusX) {
    auto* t = GameObject::Create("t")->transform();
    t->SetEulerAngles(Vector3(0, 90, 0));
    ExpectNear(Vector3(1, 0, 0), t->forward());
    t->SetEulerAngles(Vector3(30, 0, 0));
    EXPECT_LT(t->forward().y, 0.f) << "positive pitch points the nose down";
}

TEST_F(Transforms, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in, out;
    };
    // Readings are brought into one turn: -5 becomes 355 and 370 becomes 10. The pitches stay well
    // away from 90, where yaw and roll can no longer be told apart.
    const Case cases[] = {
        {{0, -5, 0}, {0, 355, 0}},  {{0, 370, 0}, {0, 10, 0}},    {{10, 20, 30}, {10, 20, 30}},
        {{-10, 0, 0}, {350, 0, 0}}, {{0, 180, 45}, {0, 180, 45}}, {{0, 0, -90}, {0, 0, 270}},
    };
    auto* t = GameObject::Create("t")->transform();
    for (const auto& c : cases) {
        t->SetEulerAngles(c.in);
        ExpectNear(c.out, t->eulerAngles(), 1e-2f);
    }
}

TEST_F(Transforms, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    parent->transform()->SetEulerAngles(Vector3(0, 90, 0));
    child->transform()->SetLocalPosition(Vector3(0, 0, 2));
    // The parent's yaw of 90 turns the child's local +z into world +x, so the 2 is added to the
    // parent's 10.
    ExpectNear(Vector3(12, 0, 0), child->transform()->position());
    ExpectNear(Vector3(0, 0, 2), parent->transform()->InverseTransformPoint(Vector3(12, 0, 0)));
    // Without the parent the local position has to change from (0, 0, 2) to (12, 0, 0) for the
    // child to stay where it is.
    child->transform()->SetParent(nullptr);
    ExpectNear(Vector3(12, 0, 0), child->transform()->position());
    EXPECT_EQ(parent->transform()->childCount(), 0);
    EXPECT_EQ(parent->transform()->Find("c"), nullptr);
}

TEST_F(Transforms, LookAtFacesThePoint) {
    auto* t = GameObject::Create("t")->transform();
    t->SetPosition(Vector3(1, 0, 1));
    t->LookAt(Vector3(1, 0, -5));
    ExpectNear(Vector3(0, 0, -1), t->forward());
    EXPECT_NEAR(t->eulerAngles().y, 180.f, 1e-3f);
}

} // namespace
