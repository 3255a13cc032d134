// Physics reads and sets a body's world pose through its parent's pose worked out once; the
// recorded traffic runs and the wheels' handling stay the same only while that gives the very
// bits the Transform itself gives, for bodies with no parent and under parents turned, moved and
// scaled at any depth.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/internal/pose_in_parent.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace {

using namespace engine;

// Compares bit patterns because == on floats is too lenient here: it takes 0 and -0 as equal.
bool SameBits(const Vector3& a, const Vector3& b) {
    for (int i = 0; i < 3; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}
// Stricter than comparing turns: q and -q are the same rotation but count as different here.
bool SameBits(const Quaternion& a, const Quaternion& b) {
    for (int i = 0; i < 4; ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}

// The local pose the Transform itself gives when `t` is set to `position` and `rotation` in world
// space; `t` is left as it was.
struct LocalPose {
    Vector3 position;
    Quaternion rotation;
};
LocalPose SetDirectly(Transform& t, const Vector3& position, const Quaternion& rotation) {
    const LocalPose start{t.localPosition(), t.localRotation()};
    t.SetPosition(position);
    t.SetRotation(rotation);
    const LocalPose set{t.localPosition(), t.localRotation()};
    t.SetLocalPosition(start.position);
    t.SetLocalRotation(start.rotation);
    return set;
}

class PoseInParentTest : public testing_support::EngineTest {};

TEST_F(PoseInParentTest, ReadsAndSetsTheSameBitsAsTheTransformAtEveryDepth) {
    std::mt19937 draw(5);
    auto range = [&draw](float a, float b) { return std::uniform_real_distribution<float>(a, b)(draw); };
    auto anyPosition = [&] { return Vector3{range(-500.f, 500.f), range(-5.f, 20.f), range(-500.f, 500.f)}; };
    auto anyTurn = [&] { return Vector3{range(-20.f, 20.f), range(0.f, 360.f), range(-20.f, 20.f)}; };
    int differing = 0;
    std::string first;
    for (int depth = 0; depth <= 3; ++depth) {
        for (int n = 0; n < 200; ++n) {
            GameObject* parent = nullptr;
            for (int level = 0; level < depth; ++level) {
                parent = GameObject::Create("Holder", parent);
                parent->transform()->SetLocalPosition(anyPosition());
                parent->transform()->SetLocalEulerAngles(anyTurn());
                if (n % 4 == 0) parent->transform()->SetLocalScale(Vector3{range(0.5f, 2.f)});
            }
            GameObject* body = GameObject::Create("Body", parent);
            Transform& t = *body->transform();
            t.SetLocalPosition(anyPosition());
            t.SetLocalEulerAngles(anyTurn());
            auto note = [&](const char* what, bool same) {
                if (same || differing++) return;
                first = std::string(what) + " at depth " + std::to_string(depth) + ", case " + std::to_string(n);
            };
            {
                const PoseInParent read(t);
                note("position", SameBits(read.position(), t.position()));
                note("rotation", SameBits(read.rotation(), t.rotation()));
            }
            // Setting a pose both ways from the same start leaves the same local pose.
            const Vector3 toPosition = anyPosition();
            const Quaternion toRotation = EulerToQuaternion(anyTurn());
            const LocalPose direct = SetDirectly(t, toPosition, toRotation);
            PoseInParent set(t);
            set.SetPosition(toPosition);
            set.SetRotation(toRotation);
            note("set position", SameBits(t.localPosition(), direct.position));
            note("set rotation", SameBits(t.localRotation(), direct.rotation));
            note("position after setting", SameBits(set.position(), t.position()));
            note("rotation after setting", SameBits(set.rotation(), t.rotation()));
            Destroy(body->transform()->root()->gameObject());
        }
        Frames(1);
    }
    EXPECT_EQ(differing, 0) << "expected the same bits as the Transform gives, found " << differing
                            << " differing, the first " << first;
}

// The parent's pose kept from one use to the next: while the parent and its ancestors stay put it
// is reused, and once any of them has moved, turned or been scaled by any amount, or the body has
// another parent, the poses read and set are the Transform's.
TEST_F(PoseInParentTest, AKeptParentPoseFollowsItsParentAndItsAncestors) {
    GameObject* top = GameObject::Create("Top");
    top->transform()->SetLocalPosition({-3.f, 0.f, 8.f});
    GameObject* holder = GameObject::Create("Holder", top);
    holder->transform()->SetLocalPosition({12.f, 0.5f, -40.f});
    holder->transform()->SetLocalEulerAngles({0.f, 30.f, 0.f});
    GameObject* other = GameObject::Create("OtherHolder");
    other->transform()->SetLocalPosition({12.f, 0.5f, -40.f});
    GameObject* body = GameObject::Create("Body", holder);
    Transform& t = *body->transform();
    t.SetLocalPosition({1.f, 2.f, 3.f});
    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    Transform& parent = *holder->transform();
    const Move moves[] = {
        {"nothing", [] {}},
        {"a nudge of one float step",
         [&] {
             parent.SetLocalPosition(parent.localPosition() + Vector3{0.f, 0.f, 4e-6f});
         }},
        {"a turn",
         [&] {
             parent.SetLocalEulerAngles({0.f, 31.f, 0.f});
         }},
        {"a scale", [&] { parent.SetLocalScale(Vector3{2.f}); }},
        {"nothing after the scale", [] {}},
        {"a move of the parent's parent",
         [&] {
             top->transform()->SetLocalPosition({-3.f, 1.f, 8.f});
         }},
        {"a turn of the parent's parent",
         [&] {
             top->transform()->SetLocalEulerAngles({0.f, 0.f, 5.f});
         }},
        {"another parent", [&] { t.SetParent(other->transform(), false); }},
        {"nothing after the new parent", [] {}},
    };
    ParentPose kept;
    const Vector3 to{15.f, 1.f, -35.f};
    const Quaternion turned = EulerToQuaternion({0.f, 75.f, 0.f});
    for (const Move& m : moves) {
        m.apply();
        {
            const PoseInParent read(t, &kept);
            EXPECT_TRUE(SameBits(read.position(), t.position())) << "after " << m.what << " the position read differs";
            EXPECT_TRUE(SameBits(read.rotation(), t.rotation())) << "after " << m.what << " the rotation read differs";
        }
        const LocalPose direct = SetDirectly(t, to, turned);
        PoseInParent set(t, &kept);
        set.SetPosition(to);
        set.SetRotation(turned);
        EXPECT_TRUE(SameBits(t.localPosition(), direct.position)) << "after " << m.what << " the position set differs";
        EXPECT_TRUE(SameBits(t.localRotation(), direct.rotation)) << "after " << m.what << " the rotation set differs";
        EXPECT_TRUE(kept.Holds(*t.parent())) << "the parent's pose should be kept after " << m.what;
    }
}

} // namespace
