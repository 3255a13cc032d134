// Rigid bodies, colliders, contacts and ray casts on real Bullet in the headless engine.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Records every contact call its object receives.
class ContactProbe : public Component {
public:
    std::vector<std::string> triggers;   // names of the other colliders' objects
    std::vector<std::string> collisions; // "name/tag/layer" of the other objects
    void OnTriggerEnter(Collider& other) override { triggers.push_back(other.gameObject()->name); }
    void OnCollisionEnter(Collision& c) override {
        GameObject* o = c.gameObject();
        collisions.push_back(o->name + "/" + o->tag + "/" + std::to_string(o->layer));
    }
};

// Counts the entries into its trigger and switches the trigger off at the first, as a pickup does.
class OneShotVolume : public Component {
public:
    int entries = 0;
    void OnTriggerEnter(Collider&) override {
        // The count goes up before the collider goes off, so the first entry is counted even
        // though it is also the one that ends the listening.
        ++entries;
        // The switch-off happens inside the contact callback, while the entries of the same step
        // may still be waiting for delivery. The BoxCollider must sit on the same object as this
        // component.
        GetComponent<BoxCollider>()->SetEnabled(false);
    }
};

// Shared builders for the physics scenes. Each one creates its objects in the running engine, so a
// test that calls MakeEngine has to build its scene again afterwards.
class PhysicsTest : public testing_support::EngineTest {
protected:
    // The box is 1 high and centred at y -0.5, so its top face lies at y 0. A unit crate resting
    // on it therefore has its centre at 0.5, the height the landing tests expect. It has no
    // Rigidbody, so it stays put and counts as a collider but not as a body.
    GameObject* Ground(int layer = 0) {
        GameObject* g = GameObject::Create("Ground");
        g->layer = layer;
        g->transform()->SetPosition({0.f, -0.5f, 0.f});
        g->AddComponent<BoxCollider>()->size = {200.f, 1.f, 200.f};
        return g;
    }
    // The collider keeps its default size, which the resting height of 0.5 takes to be a 1-unit
    // cube. The Rigidbody is returned rather than the object because the tests mostly steer the
    // body; the object is reached through gameObject().
    Rigidbody* Crate(const std::string& name, Vector3 position, float mass = 10.f) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetPosition(position);
        auto* rb = o->AddComponent<Rigidbody>();
        rb->mass = mass;
        o->AddComponent<BoxCollider>();
        return rb;
    }
    // A trigger with no Rigidbody: it reports entries but holds nothing up. The object is returned
    // so that a test can add a listener beside the collider.
    GameObject* Volume(const std::string& name, Vector3 position, Vector3 size) {
        GameObject* v = GameObject::Create(name);
        v->transform()->SetPosition(position);
        auto* box = v->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return v;
    }
};

TEST_F(PhysicsTest, CrateFallsAndRestsOnTheGround) {
    Ground();
    Rigidbody* crate = Crate("Crate", {0.f, 3.f, 0.f});
    // The centre falls 2.5 units, from 3 to 0.5, and the rest of the two seconds lets the landing
    // settle before the speed is checked.
    Seconds(2.f);
    const Vector3 p = crate->transform()->position();
    EXPECT_NEAR(p.y, 0.5f, 0.06f) << "expected the 1-unit crate to rest on the ground at y 0.5, found " << p.y;
    EXPECT_LT(glm::length(crate->velocity()), 0.05f)
        << "expected the crate at rest, found speed " << glm::length(crate->velocity());
}

// The expected factors follow max(0, 1 - drag / 60) for a step of 1/60 s: drag 6 leaves 0.9 and
// drag 30 leaves 0.5, while drag 120 would give -1 and has to stop at 0 instead of turning the
// body round.
TEST_F(PhysicsTest, DragDampsVelocityEveryStep) {
    struct Case {
        float drag;
        float factor; // per step of 1/60 s
    };
    for (const Case c : {Case{0.f, 1.f}, Case{6.f, 0.9f}, Case{30.f, 0.5f}, Case{120.f, 0.f}}) {
        // A new engine for each case, since every puck is created at the same point and would
        // otherwise overlap those of the earlier cases.
        MakeEngine();
        Rigidbody* rb = Crate("Puck", {0.f, 10.f, 0.f});
        // Without gravity, drag is the only thing that changes the velocity.
        rb->useGravity = false;
        rb->drag = c.drag;
        rb->SetVelocity({10.f, 0.f, 0.f});
        Frames(2);
        // The factor applies once per step, so two steps square it: drag 6 gives 10 * 0.9 * 0.9 =
        // 8.1 and drag 30 gives 2.5. A drag applied once per call or per second would miss these
        // values.
        const float expected = 10.f * c.factor * c.factor;
        EXPECT_NEAR(rb->velocity().x, expected, 1e-3f)
            << "drag " << c.drag << ": expected speed " << expected << " after two steps, found " << rb->velocity().x;
    }
}

TEST_F(PhysicsTest, KinematicSwitchFreezesAndReleases) {
    Rigidbody* rb = Crate("Crate", {0.f, 20.f, 0.f});
    Frames(30);
    // The body must really be moving before the switch, or the checks below would pass without
    // anything having been frozen.
    ASSERT_LT(rb->velocity().y, -1.f) << "expected the crate falling, found vy " << rb->velocity().y;
    rb->SetKinematic(true);
    // Read after the switch, so the exact comparison below covers the 30 frames that follow it. No
    // tolerance is needed because a kinematic body is not moved by the simulation.
    const float frozenAt = rb->transform()->position().y;
    Frames(30);
    EXPECT_EQ(rb->transform()->position().y, frozenAt) << "a kinematic body must stay where it was frozen";
    EXPECT_EQ(rb->velocity(), Vector3(0.f)) << "a kinematic body keeps no velocity";
    rb->SetKinematic(false);
    Frames(10);
    // Ten steps from rest are a short fall, so the margin is only 0.05, just enough to tell
    // falling from standing still.
    EXPECT_LT(rb->transform()->position().y, frozenAt - 0.05f)
        << "released, the crate should fall again from " << frozenAt << ", found " << rb->transform()->position().y;
}

TEST_F(PhysicsTest, CodeMovesStaticAndDynamicObjects) {
    GameObject* wall = GameObject::Create("Wall");
    wall->AddComponent<BoxCollider>()->size = {1.f, 10.f, 10.f};
    // This step puts the wall into the world at the origin, so the next line moves a collider that
    // physics already holds rather than one still to be added.
    Frames(1);
    wall->transform()->SetPosition({20.f, 0.f, 0.f});
    Frames(1); // queries see the world as of the last physics step
    RaycastHit hit;
    // The wall is 1 thick and centred at x 20, so its near face is at 19.5. Had the move been
    // missed, the ray would start inside the wall at its old place, and a ray does not hit a box
    // it starts in.
    ASSERT_TRUE(Physics::Raycast({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, hit, 50.f)) << "expected the moved wall to be hit";
    EXPECT_NEAR(hit.distance, 19.5f, 0.01f) << "expected the wall's face at 19.5, found " << hit.distance;

    Rigidbody* rb = Crate("Crate", {0.f, 50.f, 0.f});
    // A few steps of falling give the body a velocity and a physics pose of its own, which the
    // teleport then has to override.
    Frames(5);
    rb->transform()->SetPosition({5.f, 100.f, 5.f}); // a teleport by code
    Frames(1);
    // The height gets a tolerance of 0.2 because the body goes on falling during the step after
    // the teleport. Nothing pushes it sideways, so x is held to a thousandth.
    EXPECT_NEAR(rb->transform()->position().y, 100.f, 0.2f)
        << "expected the dynamic body to continue from where code put it, found y " << rb->transform()->position().y;
    EXPECT_NEAR(rb->transform()->position().x, 5.f, 1e-3f);
}

TEST_F(PhysicsTest, RaycastFindsNearestHitUnderMaskAndIncludesTriggers) {
    GameObject* near = GameObject::Create("Near");
    // The layer that the masked case below leaves out with ~(1u << 9).
    near->layer = 9;
    near->transform()->SetPosition({0.f, 0.f, 5.f});
    near->AddComponent<BoxCollider>();
    GameObject* far = GameObject::Create("Far");
    far->transform()->SetPosition({0.f, 0.f, 12.f});
    far->AddComponent<BoxCollider>();
    Volume("Zone", {0.f, 0.f, 20.f}, {4.f, 4.f, 2.f});
    Rigidbody* car = Crate("Car", {0.f, 0.f, 30.f});
    car->useGravity = false;
    GameObject* part = GameObject::Create("Part", car->gameObject());
    part->AddComponent<SphereCollider>()->radius = 0.25f;
    // The sphere sits on a child with no Rigidbody of its own, in front of the car's box as seen
    // from the origin. Its centre is at z 29 and its near side at 28.75, while the car's own box
    // begins only at 29.5.
    part->transform()->SetLocalPosition({0.f, 0.f, -1.f});
    Frames(1);

    struct Case {
        const char* what;
        Vector3 origin;
        float maxDistance;
        std::uint32_t mask;
        const char* expected; // object named by hit.gameObject(), "" for no hit
        float distance;
    };
    const std::uint32_t all = Physics::kAllLayers;
    // All rays run along +z. Near fills z 4.5 to 5.5, Far 11.5 to 12.5 and Zone 19 to 21, so from
    // z 14 the zone is 5 away, and from z 25 the car's sphere is 3.75 away. The last ray starts in
    // the middle of Far and ends at z 18, short of Zone, so a hit could come only from the box it
    // starts in.
    const Case cases[] = {
        {"nearest of two", {0, 0, 0}, 100.f, all, "Near", 4.5f},
        {"beyond max distance", {0, 0, 0}, 4.f, all, "", 0.f},
        {"masked layer skipped", {0, 0, 0}, 100.f, all & ~(1u << 9), "Far", 11.5f},
        {"trigger hit", {0, 0, 14.f}, 100.f, all, "Zone", 5.f},
        {"child collider reports its body", {0, 0, 25.f}, 100.f, all, "Car", 3.75f},
        {"origin inside a box", {0, 0, 12.f}, 6.f, all, "", 0.f},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, {0.f, 0.f, 1.f}, hit, c.maxDistance, c.mask);
        const std::string found = got ? hit.gameObject()->name : "";
        EXPECT_EQ(found, c.expected) << c.what << ": expected hit '" << c.expected << "', found '" << found << "'";
        // The distance means something only for the right object; after a wrong hit the name check
        // has already failed, and a second failure would add noise.
        if (got && found == c.expected) {
            EXPECT_NEAR(hit.distance, c.distance, 0.02f)
                << c.what << ": expected distance " << c.distance << ", found " << hit.distance;
        }
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, hit, 10.f))
        << "a ray without direction hits nothing";
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughAndCollideAgainWhenRestored) {
    Ground(10);
    Rigidbody* crate = Crate("Crate", {0.f, 2.f, 0.f});
    // The layer changes after the components were added but before the first step, and the
    // collision filter has to use the new value.
    crate->gameObject()->layer = 9;
    Physics::IgnoreLayerCollision(9, 10);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9)) << "the matrix is symmetric";
    Seconds(1.f);
    // The ground's box reaches down to y -1, so a centre below that has gone right through it and
    // is not merely sunk into its top.
    EXPECT_LT(crate->transform()->position().y, -1.f)
        << "expected the crate to fall through an ignored layer, found y " << crate->transform()->position().y;
    // The third argument turns ignoring off again for the pair. This comes before the crate is put
    // back, so the second fall meets a solid ground.
    Physics::IgnoreLayerCollision(9, 10, false);
    crate->transform()->SetPosition({0.f, 2.f, 0.f});
    // The teleport alone would leave the crate with the speed of its first fall; clearing it makes
    // the second drop start from rest.
    crate->SetVelocity(Vector3(0.f));
    Seconds(1.5f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.06f)
        << "expected the crate to land again once the layers collide, found y " << crate->transform()->position().y;
}

TEST_F(PhysicsTest, TriggerEntersOncePerEntryWithTheOtherCollider) {
    // The zone reaches 2 units from the origin and the mover's box half a unit from its centre, so
    // on the x axis they overlap while the mover is within 2.5 of the origin: -5 and 10 are
    // outside, 0 and 0.5 inside.
    GameObject* zone = Volume("Zone", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    auto* zoneProbe = zone->AddComponent<ContactProbe>();
    // A kinematic body moved by code, as the game moves a held vehicle.
    Rigidbody* mover = Crate("Mover", {-10.f, 0.f, 0.f});
    // Kinematic, so that only moveTo changes its position. The zone has no body at all, so this
    // also covers a kinematic body against a static trigger.
    mover->SetKinematic(true);
    auto* moverProbe = mover->gameObject()->AddComponent<ContactProbe>();
    // Three frames after each move let the step find the overlap and deliver its calls, and they
    // would also show an entry wrongly repeated while the mover stands inside.
    auto moveTo = [&](float x) {
        mover->transform()->SetPosition({x, 0.f, 0.f});
        Frames(3);
    };
    moveTo(-5.f);
    EXPECT_TRUE(zoneProbe->triggers.empty()) << "no entry while outside";
    moveTo(0.f);
    // A move from one inside point to another is no new entry, so the count must still be 1.
    moveTo(0.5f);
    ASSERT_EQ(zoneProbe->triggers.size(), 1u)
        << "expected one entry while inside, found " << zoneProbe->triggers.size();
    EXPECT_EQ(zoneProbe->triggers[0], "Mover");
    ASSERT_EQ(moverProbe->triggers.size(), 1u) << "the entering body hears the entry too";
    EXPECT_EQ(moverProbe->triggers[0], "Zone");
    moveTo(10.f);
    moveTo(0.f);
    EXPECT_EQ(zoneProbe->triggers.size(), 2u)
        << "leaving and coming back is a new entry, found " << zoneProbe->triggers.size();
    // Switching the trigger off stops its contacts at once; back on while inside is a new entry.
    zone->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    // With the zone off, the ray can still hit the mover standing at the origin, so the check is
    // only that the zone is not what was hit. The && reads hit only after a successful cast. No
    // frame runs in between: the switch must count for the very next query.
    EXPECT_FALSE(Physics::Raycast({0.f, 0.f, -10.f}, {0.f, 0.f, 1.f}, hit, 20.f) && hit.gameObject() == zone)
        << "a switched-off collider must not be hit";
    // Frames with the collider off while the mover stays put: they must add no entry, which leaves
    // the next count to the switching on alone.
    Frames(3);
    EXPECT_EQ(zoneProbe->triggers.size(), 2u);
    zone->GetComponent<BoxCollider>()->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(zoneProbe->triggers.size(), 3u)
        << "expected a new entry after the collider came back, found " << zoneProbe->triggers.size();
}

TEST_F(PhysicsTest, ATriggerSwitchedOffAtItsFirstEntryHearsNoOtherEntryOfThatStep) {
    // The zone reaches from -2 to 2 on each axis, so both movers fit in it together at z 0 and z
    // 1, the second reaching to 1.5.
    GameObject* zone = Volume("Pickup", {0.f, 0.f, 0.f}, {4.f, 4.f, 4.f});
    auto* pickup = zone->AddComponent<OneShotVolume>();
    std::vector<Rigidbody*> movers;
    for (int i = 0; i < 2; ++i) {
        movers.push_back(Crate("Mover" + std::to_string(i), {-10.f, 0.f, 1.f * i}));
        movers.back()->SetKinematic(true);
    }
    // Both movers get steps outside the volume first, so that their jump inside is one shared
    // entry step and not their first appearance in the world.
    Frames(2);
    // Both enter in the same step.
    for (int i = 0; i < 2; ++i)
        movers[static_cast<std::size_t>(i)]->transform()->SetPosition({0.f, 0.f, 1.f * i});
    Frames(3);
    // The step finds two overlaps, but the first call switches the collider off, so the second
    // must be dropped before it is delivered. Delivering everything found in the step would count
    // 2.
    EXPECT_EQ(pickup->entries, 1) << "expected one entry before the trigger went off, found " << pickup->entries;
}

TEST_F(PhysicsTest, CollisionEnterNamesTheOtherObject) {
    GameObject* ground = Ground(13);
    ground->tag = "Obstacle";
    // The crate's bottom starts half a unit above the ground, so the contact begins during the run
    // and not at the start.
    Rigidbody* crate = Crate("Crate", {0.f, 1.f, 0.f});
    auto* probe = crate->gameObject()->AddComponent<ContactProbe>();
    auto* groundProbe = ground->AddComponent<ContactProbe>();
    Seconds(1.f);
    // The crate stays in contact for the rest of the second, so exactly one call also shows that a
    // lasting contact is not reported as an enter at each step.
    ASSERT_EQ(probe->collisions.size(), 1u)
        << "expected one collision enter on landing, found " << probe->collisions.size();
    EXPECT_EQ(probe->collisions[0], "Ground/Obstacle/13");
    ASSERT_EQ(groundProbe->collisions.size(), 1u);
    // Both sides are told, each about the other. The crate was given no tag or layer, so its
    // defaults appear here.
    EXPECT_EQ(groundProbe->collisions[0], "Crate/Untagged/0");
    EXPECT_TRUE(probe->triggers.empty()) << "a solid contact is no trigger entry";
}

TEST_F(PhysicsTest, DestroyedBodiesLeaveTheWorld) {
    Ground();
    Rigidbody* crate = Crate("Crate", {0.f, 0.6f, 0.f});
    Frames(1);
    Destroy(crate->gameObject());
    // The frames give the destruction time to reach the physics world before it is counted.
    Frames(5);
    // The ground has no Rigidbody, so the body count drops to 0 while its collider still counts as
    // 1.
    EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 0u) << "the destroyed body must leave the world";
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 1u) << "only the ground is left";
}

TEST_F(PhysicsTest, CentreOfMassDefaultsToTheCollidersAndCanBeSet) {
    GameObject* o = GameObject::Create("Body");
    auto* rb = o->AddComponent<Rigidbody>();
    GameObject* shell = GameObject::Create("Shell", o);
    // The root has no collider, so the centre of mass has to come from the child's box through its
    // local offset: (0, 1, 0.5), since a box balances at its middle.
    shell->transform()->SetLocalPosition({0.f, 1.f, 0.5f});
    shell->AddComponent<BoxCollider>()->size = {2.f, 1.f, 4.f};
    rb->useGravity = false;
    // Read before any physics step, as a car does when it starts.
    const Vector3 early = rb->centerOfMass();
    EXPECT_NEAR(early.z, 0.5f, 1e-4f) << "expected the shell's middle before the first step, found z " << early.z;
    Frames(1);
    const Vector3 com = rb->centerOfMass();
    EXPECT_NEAR(com.y, 1.f, 1e-4f) << "expected the centre of mass in the shell's middle, found y " << com.y;
    EXPECT_NEAR(com.z, 0.5f, 1e-4f);
    // Only y changes; passing back the x and z just read keeps the other two axes where the
    // collider put them.
    rb->SetCenterOfMass({com.x, 0.2f, com.z});
    Frames(1);
    EXPECT_NEAR(rb->centerOfMass().y, 0.2f, 1e-6f);
    // Bullet places a body by its centre of mass, so shifting the centre needs a matching
    // correction of the object's offset. Without it the object would jump by the 0.8 between the
    // old and the new centre.
    EXPECT_NEAR(rb->transform()->position().y, 0.f, 1e-4f) << "moving the centre of mass must not move the object";
}

// The same scene stepped twice gives the same state, bit for bit.
TEST_F(PhysicsTest, SameInputsGiveTheSameStateHash) {
    // Each run builds the scene from nothing on a new engine and in the same order, because the
    // order of bodies and contacts can affect the solver's rounding. The hash is returned before
    // the next run replaces the world.
    auto run = [&] {
        MakeEngine();
        Ground();
        for (int i = 0; i < 12; ++i) {
            // A leaning pile with small gaps, so the crates fall on each other, tip and slide:
            // crate 11 starts at x 3.3, y 13.1, z 0.4. Many contacts give any difference in order
            // or rounding a chance to grow into the hash.
            Rigidbody* rb = Crate("Crate" + std::to_string(i), {0.3f * i, 1.f + 1.1f * i, 0.2f * (i % 3)});
            rb->SetAngularVelocity({0.1f * i, 0.f, 0.3f});
        }
        Seconds(2.f);
        return PhysicsWorld::Get().StateHash();
    };
    const std::uint64_t first = run();
    const std::uint64_t second = run();
    EXPECT_EQ(first, second) << "expected identical state hashes, found " << first << " and " << second;
}

// Interpolation shows a body between its last two step poses; the physics never sees that pose.
class InterpolationTest : public PhysicsTest {
protected:
    // Frames shorter than a step, so each runs at most one step and every step pose is seen.
    static constexpr float kFrames[] = {0.004f, 0.011f, 0.009f, 0.016f, 0.002f, 0.013f, 0.0075f, 0.015f};

    // The body falls freely from 50 with steady sideways motion and spin. Its height changes with
    // each step, which lets a test tell from y whether a frame ran one.
    Rigidbody* Faller(const std::string& name, float x, RigidbodyInterpolation mode) {
        Rigidbody* rb = Crate(name, {x, 50.f, 0.f});
        rb->interpolation = mode;
        rb->SetVelocity({2.f, 0.f, 0.f});
        rb->SetAngularVelocity({0.f, 3.f, 0.f});
        return rb;
    }
};

TEST_F(InterpolationTest, ShownPoseBlendsTheLastTwoStepPosesByTheLeftoverTime) {
    Rigidbody* plain = Faller("Plain", 0.f, RigidbodyInterpolation::None);
    // Placed 10 units aside so that the two never touch; apart from that offset and the mode they
    // get the same motion.
    Rigidbody* smooth = Faller("Smooth", 10.f, RigidbodyInterpolation::Interpolate);
    Frames(2);
    // The plain body's Transform is its last step pose, so it serves as the record of the step
    // poses. These two reads, one step apart, fill the pair before the uneven frames begin.
    float previous = plain->transform()->position().y;
    Frames(1);
    float last = plain->transform()->position().y;
    int blended = 0;
    for (int round = 0; round < 4; ++round) {
        for (const float dt : kFrames) {
            engine->Step(dt);
            const float y = plain->transform()->position().y;
            // A changed height means that this frame ran a step, so the pair moves on by one. In
            // frames without a step the pair stays and only the leftover share grows.
            if (y != last) {
                previous = last;
                last = y;
            }
            const float share = Time::fixedStepFraction();
            const float shown = smooth->transform()->position().y;
            // With step heights of 49.9 and 49.8 and a share of 0.25, the shown height is 49.875:
            // the picture runs up to one step behind the physics.
            const float expected = previous + (last - previous) * share;
            EXPECT_NEAR(shown, expected, 1e-4f)
                << "leftover share " << share << ": expected the shown height between the step poses " << previous
                << " and " << last << " at " << expected << ", found " << shown;
            // Exact equality, since both bodies fall from the same height with the same inputs;
            // blending must touch only the Transform.
            EXPECT_EQ(smooth->position().y, last)
                << "the body's physics pose must be the last step pose " << last << ", found " << smooth->position().y;
            // At 2 units per second a step covers 2/60, and the shown x trails the step pose by (1
            // - share) of that: 0.025 at a share of 0.25. Subtracting 10 removes the offset
            // between the two starts.
            EXPECT_NEAR(smooth->transform()->position().x - 10.f, plain->position().x - 2.f * (1.f - share) / 60.f,
                        1e-4f)
                << "expected the shown x one leftover share behind the step pose";
            // Near a share of 0 or 1 the blend is almost one of the two step poses, so only frames
            // well inside a step really test it.
            if (share > 0.2f && share < 0.8f) ++blended;
        }
    }
    EXPECT_GT(blended, 4) << "expected frames that end mid-step, found " << blended;
    EXPECT_EQ(smooth->velocity(), plain->velocity())
        << "interpolation must not change the motion: expected equal velocities";
}

TEST_F(InterpolationTest, WithoutInterpolationTheTransformIsTheLastStepPose) {
    Rigidbody* plain = Faller("Plain", 0.f, RigidbodyInterpolation::None);
    Frames(3);
    for (const float dt : kFrames) {
        engine->Step(dt);
        // Compared after frames that ran a step and after those that did not; the leftover time
        // must leave no trace in the Transform.
        EXPECT_EQ(plain->transform()->position(), plain->position())
            << "expected the Transform at the physics pose, found y " << plain->transform()->position().y << " and "
            << plain->position().y;
    }
}

TEST_F(InterpolationTest, ExtrapolationShowsThePoseAheadByTheVelocity) {
    Rigidbody* ahead = Faller("Ahead", 0.f, RigidbodyInterpolation::Extrapolate);
    Frames(3);
    // 0.009 s is 0.54 of a 1/60 s step, so after whole-step frames this one ends about mid-step
    // without reaching the next step.
    engine->Step(0.009f);
    const float share = Time::fixedStepFraction();
    ASSERT_GT(share, 0.3f) << "expected a frame ending mid-step, found share " << share;
    // At 2 units per second and a share of 0.54 the lead is 2 * 0.54 / 60 = 0.018, far above the
    // tolerance, so a Transform left at the step pose would fail.
    const float expected = ahead->position().x + ahead->velocity().x * share / 60.f;
    EXPECT_NEAR(ahead->transform()->position().x, expected, 1e-4f)
        << "expected the shown x ahead of the step pose at " << expected << ", found "
        << ahead->transform()->position().x;
}

TEST_F(InterpolationTest, MovingTheTransformByHandStillTeleportsTheBody) {
    Rigidbody* smooth = Faller("Smooth", 0.f, RigidbodyInterpolation::Interpolate);
    for (const float dt : kFrames)
        engine->Step(dt);
    // The Transform holds a blended pose that the engine wrote itself, so a write by code has to
    // be told apart from that one and carried to the body.
    smooth->transform()->SetPosition({5.f, 100.f, 5.f});
    engine->Step(0.002f); // may end without a step: the hand-set pose must stand
    EXPECT_NEAR(smooth->transform()->position().y, 100.f, 0.05f)
        << "expected the hand-set height to stand, found " << smooth->transform()->position().y;
    Frames(2);
    EXPECT_NEAR(smooth->position().y, 100.f, 0.2f)
        << "expected the body to continue from the hand-set pose, found y " << smooth->position().y;
    // The pose before the teleport was near height 50, so a blend with it at a share of 0.5 would
    // show about 75. The tolerance of 0.2 only leaves room for the fall since then.
    EXPECT_NEAR(smooth->transform()->position().y, 100.f, 0.2f)
        << "expected no blend from the pose before the teleport, found y " << smooth->transform()->position().y;
    // The body has no velocity along z, so z must still be the set value; x drifts at 2 units per
    // second and is left out.
    EXPECT_NEAR(smooth->transform()->position().z, 5.f, 1e-3f);

    // Frozen, it stays exactly where it was shown.
    smooth->SetKinematic(true);
    // Between steps the shown pose differs from the step pose, so a freeze that took the physics
    // pose would show up here as a jump.
    const Vector3 frozenAt = smooth->transform()->position();
    Frames(3);
    EXPECT_EQ(smooth->transform()->position(), frozenAt)
        << "expected the frozen body to stay at its shown height " << frozenAt.y << ", found "
        << smooth->transform()->position().y;
}

// Interpolation is only a view: the same scene at uneven frame times reaches the same state with it on or off.
TEST_F(InterpolationTest, InterpolationLeavesThePhysicsStateUnchanged) {
    auto run = [&](RigidbodyInterpolation mode) {
        MakeEngine();
        Ground();
        for (int i = 0; i < 6; ++i) {
            Rigidbody* rb = Crate("Crate" + std::to_string(i), {0.3f * i, 1.f + 1.1f * i, 0.2f * (i % 3)});
            // The mode is the only thing that differs between the two runs, so unequal hashes can
            // come only from interpolation reaching the simulation.
            rb->interpolation = mode;
            rb->SetAngularVelocity({0.1f * i, 0.f, 0.3f});
        }
        // Stretched by 1.5, the frames run from 0.003 to 0.024 s, so some run no step and some can
        // run two. The 80 frames cover about 1.16 s, long enough for the pile to fall.
        for (int round = 0; round < 10; ++round)
            for (const float dt : kFrames)
                engine->Step(dt * 1.5f);
        return PhysicsWorld::Get().StateHash();
    };
    const std::uint64_t off = run(RigidbodyInterpolation::None);
    const std::uint64_t on = run(RigidbodyInterpolation::Interpolate);
    EXPECT_EQ(off, on) << "expected the same state hash with interpolation off and on, found " << off << " and " << on;
}

} // namespace
