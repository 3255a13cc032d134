// Puffs asked for at a point (the wheel and water effects' way of emitting): they start where and
// in the colour they are asked for, keep to the pool, and then grow, slow, vary and spread in a
// ring as the system's fields say.
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace engine;

class ParticleEmitAtTest : public testing_support::EngineTest {
protected:
    // A system that emits nothing of its own: only what EmitAt asks for.
    ParticleSystem* Quiet(int pool = 64) {
        auto* ps = GameObject::Create("Puffs")->AddComponent<ParticleSystem>();
        ps->Stop(); // added to an active object, it would start in its first update
        ps->rateOverTime = 0.f;
        ps->maxParticles = pool;
        ps->startLifetime = 5.f;
        ps->startSpeed = 2.f;
        ps->gravityModifier = 0.f;
        return ps;
    }
};

TEST_F(ParticleEmitAtTest, PuffsStartAtThePointInTheirColourAndKeepToThePool) {
    ParticleSystem* ps = Quiet(10);
    const Vector3 at(12.f, 0.5f, -3.f);
    const Color grey(0.6f, 0.6f, 0.62f, 0.4f);
    EXPECT_EQ(ps->EmitAt(at, 6, grey, Vector3(0.f, 0.f, 5.f)), 6);
    EXPECT_FALSE(ps->isPlaying()) << "asking for puffs does not start the system's own emission";
    ASSERT_EQ(ps->particleCount(), 6);
    for (int i = 0; i < ps->particleCount(); ++i) {
        const Particle& p = ps->particles()[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.position, at);
        EXPECT_EQ(p.color.r, grey.r);
        EXPECT_EQ(p.color.a, grey.a);
        // The cone's speed of 2 plus the carried 5 along z.
        EXPECT_NEAR(p.velocity.z, 5.f, 2.01f);
        EXPECT_GT(p.velocity.z, 2.9f) << "expected the carried velocity in every puff";
    }
    EXPECT_EQ(ps->EmitAt(at, 6, grey), 4) << "expected only the 4 free places of a pool of 10 to be filled";
    EXPECT_EQ(ps->freeCount(), 0);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 10) << "expected puffs of an idle system to live on";
    const Vector3 moved = ps->particles()[0].position;
    EXPECT_NE(moved, at) << "expected the puffs to move while the system is idle";
}

TEST_F(ParticleEmitAtTest, PuffsGrowSlowDownAndVaryAsSet) {
    struct Case {
        const char* what;
        float growth, drag, speedVariation, sizeVariation;
        float sizeAfter;  // expected size after one second (start 0.5)
        float speedShare; // expected share of the start speed left after one second
    };
    const Case cases[] = {
        {"plain", 0.f, 0.f, 0.f, 0.f, 0.5f, 1.f},
        {"billowing", 1.5f, 0.f, 0.f, 0.f, 2.f, 1.f},
        {"slowed by the air", 0.f, 1.f, 0.f, 0.f, 0.5f, 0.364f}, // (1 - 1/60)^60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeEngine();
        ParticleSystem* ps = Quiet();
        ps->startSize = 0.5f;
        ps->sizeGrowth = c.growth;
        ps->drag = c.drag;
        ps->EmitAt(Vector3(0.f), 8, Color(1.f));
        const float startSpeed = glm::length(ps->particles()[0].velocity);
        Frames(60);
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& p = ps->particles()[static_cast<std::size_t>(i)];
            EXPECT_NEAR(p.size, c.sizeAfter, 0.02f);
            EXPECT_NEAR(glm::length(p.velocity) / startSpeed, c.speedShare, 0.01f);
        }
    }

    // Varied: speeds and sizes spread within their shares, not one value for all.
    ParticleSystem* varied = Quiet(200);
    varied->startSize = 1.f;
    varied->speedVariation = 0.4f;
    varied->sizeVariation = 0.3f;
    varied->EmitAt(Vector3(0.f), 200, Color(1.f));
    float lowSpeed = 1e9f, highSpeed = 0.f, lowSize = 1e9f, highSize = 0.f;
    for (int i = 0; i < varied->particleCount(); ++i) {
        const Particle& p = varied->particles()[static_cast<std::size_t>(i)];
        lowSpeed = std::min(lowSpeed, glm::length(p.velocity));
        highSpeed = std::max(highSpeed, glm::length(p.velocity));
        lowSize = std::min(lowSize, p.size);
        highSize = std::max(highSize, p.size);
    }
    EXPECT_GE(lowSpeed, 2.f * 0.6f - 1e-4f);
    EXPECT_LE(highSpeed, 2.f * 1.4f + 1e-4f);
    EXPECT_GT(highSpeed - lowSpeed, 1.f) << "expected speeds spread over most of 1.2 … 2.8";
    EXPECT_GE(lowSize, 0.7f - 1e-4f);
    EXPECT_LE(highSize, 1.3f + 1e-4f);
    EXPECT_GT(highSize - lowSize, 0.3f) << "expected sizes spread over most of 0.7 … 1.3";
}

TEST_F(ParticleEmitAtTest, EdgeEmissionAtNinetyDegreesSpreadsAFlatRing) {
    ParticleSystem* ps = Quiet(48);
    ps->spreadAngle = 90.f;
    ps->emitFromEdge = true;
    ps->EmitAt(Vector3(0.f, 1.f, 0.f), 48, Color(1.f));
    Frames(30);
    float minX = 0.f, maxX = 0.f, minZ = 0.f, maxZ = 0.f;
    for (int i = 0; i < ps->particleCount(); ++i) {
        const Particle& p = ps->particles()[static_cast<std::size_t>(i)];
        EXPECT_NEAR(p.position.y, 1.f, 1e-3f) << "expected the ring to stay flat";
        EXPECT_NEAR(std::hypot(p.position.x, p.position.z), 1.f, 0.02f) << "expected every puff on one circle";
        minX = std::min(minX, p.position.x);
        maxX = std::max(maxX, p.position.x);
        minZ = std::min(minZ, p.position.z);
        maxZ = std::max(maxZ, p.position.z);
    }
    // All the way round, not one side of it.
    EXPECT_LT(minX, -0.8f);
    EXPECT_GT(maxX, 0.8f);
    EXPECT_LT(minZ, -0.8f);
    EXPECT_GT(maxZ, 0.8f);
}

} // namespace
