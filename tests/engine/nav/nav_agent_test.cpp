// A nav agent walks its round at its speed, loops or stops at the end, and stands still when off.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class ProbeTrigger : public Component {
public:
    // Counts entries rather than keeping a flag, so a trigger fired twice for one crossing would
    // show.
    int entries = 0;
    void OnTriggerEnter(Collider&) override { ++entries; }
};

class NavAgentTest : public testing_support::EngineTest {
protected:
    // Gives a walker a square round with sides of 10 units whose last point is the origin.
    // Starting from the origin that is 40 units, or 8 seconds at speed 5, and the tests take their
    // times from this.
    NavAgent* Walker(bool loop) {
        GameObject* go = GameObject::Create("Pedestrian");
        auto* agent = go->AddComponent<NavAgent>();
        agent->points = {{0.f, 0.f, 10.f}, {10.f, 0.f, 10.f}, {10.f, 0.f, 0.f}, {0.f, 0.f, 0.f}};
        agent->speed = 5.f;
        agent->loop = loop;
        return agent;
    }
};

TEST_F(NavAgentTest, WalksTheRoundAtItsSpeedAndFacesWhereItGoes) {
    NavAgent* agent = Walker(true);
    Transform* t = agent->transform();
    Seconds(1.f);
    EXPECT_NEAR(t->position().z, 5.f, 0.1f)
        << "expected 5 units walked towards the first point, found z " << t->position().z;
    EXPECT_NEAR(glm::length(agent->velocity()), 5.f, 0.1f);
    EXPECT_NEAR(t->forward().z, 1.f, 1e-3f) << "facing the way it walks";
    Seconds(2.f); // 15 units: past the first corner, halfway along the second side
    EXPECT_EQ(agent->currentIndex(), 1);
    EXPECT_NEAR(t->position().x, 5.f, 0.2f) << "expected halfway along the second side, found x " << t->position().x;
    // The three waits add up to 8 s, and 8 s × 5 units/s = 40 units. The fourth point is then
    // reached, so the index wraps to 0.
    Seconds(5.f); // 40 units: the whole round, back at the start and heading out again
    EXPECT_EQ(agent->currentIndex(), 0) << "the round loops to the first point";
    EXPECT_FALSE(agent->hasArrived());
}

TEST_F(NavAgentTest, WithoutLoopItStopsAtTheLastPointAndOffItStandsStill) {
    NavAgent* agent = Walker(false);
    // Two seconds more than the 8 the round takes, so the agent has time to arrive and must then
    // stay there.
    Seconds(10.f);
    EXPECT_TRUE(agent->hasArrived()) << "a round without loop ends";
    EXPECT_LT(glm::length(agent->transform()->position()), 0.11f) << "expected it at the last point (the origin)";

    NavAgent* other = Walker(true);
    Seconds(0.5f);
    other->SetEnabled(false);
    // Taken after switching off, so a single further step in the next second would break the exact
    // comparison.
    const Vector3 at = other->transform()->position();
    Seconds(1.f);
    EXPECT_EQ(other->transform()->position(), at) << "a switched-off agent does not walk";
    EXPECT_EQ(other->velocity(), Vector3(0.f));
}

TEST_F(NavAgentTest, AWalkingKinematicBodySetsOffTriggers) {
    GameObject* zone = GameObject::Create("Crossing");
    // The box is 1 unit deep around z = 6, so it covers about 5.5 to 6.5. The first side runs from
    // z = 0 to 10 and takes the 2 seconds waited below, which leads the walker right through it
    // once.
    zone->transform()->SetPosition({0.f, 0.f, 6.f});
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = {4.f, 4.f, 1.f};
    box->isTrigger = true;
    auto* probe = zone->AddComponent<ProbeTrigger>();
    NavAgent* agent = Walker(false);
    // Kinematic, so the agent and not the physics moves the body. The test shows that such
    // movement still reports trigger entries.
    agent->gameObject()->AddComponent<Rigidbody>()->SetKinematic(true);
    agent->gameObject()->AddComponent<CapsuleCollider>();
    Seconds(2.f);
    EXPECT_EQ(probe->entries, 1) << "expected one trigger entry as the walker crossed, found " << probe->entries;
}

} // namespace
