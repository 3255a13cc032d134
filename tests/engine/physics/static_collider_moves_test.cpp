// A static collider is put where code moved it at the next step, however the move was made: on
// its own Transform or on any ancestor's, by position, rotation or a change of parent, and at any
// depth of the hierarchy. The step skips colliders whose hierarchy kept its local poses, so a move
// it failed to see would leave Bullet's box behind and rays would find the collider where it was.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

class StaticColliderMovesTest : public testing_support::EngineTest {
protected:
    // A crate at (0, 0, 0) under a chain of `depth` empty ancestors, the outermost returned.
    std::vector<GameObject*> CrateUnder(int depth) {
        std::vector<GameObject*> chain;
        GameObject* parent = nullptr;
        for (int i = 0; i < depth; ++i) {
            parent = GameObject::Create("Holder" + std::to_string(i), parent);
            chain.push_back(parent);
        }
        GameObject* crate = GameObject::Create("Crate", parent);
        crate->AddComponent<BoxCollider>()->size = {1.f, 1.f, 1.f};
        chain.push_back(crate);
        return chain;
    }
    // What a ray straight down from 5 units above (x, z) meets.
    static std::string HitBelow(float x, float z) {
        RaycastHit hit;
        if (!PhysicsWorld::Get().Raycast({x, 5.f, z}, {0.f, -1.f, 0.f}, 10.f, Physics::kAllLayers, false, nullptr, hit))
            return "nothing";
        return hit.gameObject()->name;
    }
};

TEST_F(StaticColliderMovesTest, MovesOnTheColliderOrAnyAncestorReachBulletAtTheNextStep) {
    struct Case {
        const char* what;
        int depth;
        std::function<void(const std::vector<GameObject*>&)> move; // ends with the crate over (6, 0)
    };
    const std::vector<Case> cases = {
        {"the crate itself", 2,
         [](auto& c) {
             c.back()->transform()->SetLocalPosition({6.f, 0.f, 0.f});
         }},
        {"its parent", 2,
         [](auto& c) {
             c[1]->transform()->SetLocalPosition({6.f, 0.f, 0.f});
         }},
        {"the outermost of a shallow chain", 2,
         [](auto& c) {
             c.front()->transform()->SetPosition({6.f, 0.f, 0.f});
         }},
        {"the outermost of a chain deeper than is kept", 6,
         [](auto& c) {
             c.front()->transform()->SetPosition({6.f, 0.f, 0.f});
         }},
        {"a new parent elsewhere", 2,
         [](auto& c) {
             GameObject* elsewhere = GameObject::Create("Elsewhere");
             elsewhere->transform()->SetPosition({6.f, 0.f, 0.f});
             c.back()->transform()->SetParent(elsewhere->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<GameObject*> chain = CrateUnder(c.depth);
        Frames(2);
        ASSERT_EQ(HitBelow(0.f, 0.f), "Crate");
        c.move(chain);
        Frames(1);
        EXPECT_EQ(HitBelow(6.f, 0.f), "Crate") << "the crate is found where it was moved to";
        EXPECT_EQ(HitBelow(0.f, 0.f), "nothing") << "and no longer where it was";
        // Still for a step after: the new place stands.
        Frames(1);
        EXPECT_EQ(HitBelow(6.f, 0.f), "Crate");
        GameObject* crateRoot = chain.back()->transform()->root()->gameObject();
        Destroy(crateRoot);
        if (chain.front() != crateRoot) Destroy(chain.front());
        Frames(1);
    }
}

TEST_F(StaticColliderMovesTest, AnAncestorTurnedAboutItsOwnPlaceTurnsTheColliderWithIt) {
    // The crate sits 6 units along the holder's x axis; a quarter turn of the holder puts it on z.
    const std::vector<GameObject*> chain = CrateUnder(1);
    chain.back()->transform()->SetLocalPosition({6.f, 0.f, 0.f});
    Frames(2);
    ASSERT_EQ(HitBelow(6.f, 0.f), "Crate");
    chain.front()->transform()->SetEulerAngles({0.f, -90.f, 0.f});
    Frames(1);
    const Vector3 now = chain.back()->transform()->position();
    ASSERT_GT(std::abs(now.z), 5.f) << "the turn moved the crate onto the z axis";
    EXPECT_EQ(HitBelow(now.x, now.z), "Crate");
    EXPECT_EQ(HitBelow(6.f, 0.f), "nothing");
}

} // namespace
