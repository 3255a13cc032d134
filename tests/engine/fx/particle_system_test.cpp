// Particle systems play while their object is active, emit at their rate and burst, live their
// lifetime and keep to their pool.
#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Steps particle systems frame by frame, at 60 frames to the second, and compares their live and
// emitted counts with what rate, burst, lifetime and pool size predict. Each test takes a system
// from Confetti and adjusts its fields before the first frame runs, so the first update already
// sees them. The emitted count is a running total, while the particle count covers only those
// still alive.
class ParticleSystemTest : public testing_support::EngineTest {
protected:
    ParticleSystem* Confetti(bool active = true) {
        GameObject* go = GameObject::Create("Confetti");
        // Set before the component is added, so an inactive system never spends a moment on an
        // active object.
        go->SetActive(active);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 30.f;
        ps->burst = 10;
        ps->startLifetime = 1.f;
        ps->maxParticles = 500;
        return ps;
    }
};

TEST_F(ParticleSystemTest, PlaysWhileActiveAndClearsWhenSwitchedOff) {
    ParticleSystem* ps = Confetti(false);
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0) << "an inactive system shows nothing";
    ps->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(ps->isPlaying()) << "switching the object on plays the system";
    EXPECT_GE(ps->particleCount(), 10) << "expected the burst at the start, found " << ps->particleCount();
    Frames(59); // one second: burst 10 + about 30 from the rate, the first ones just dying
    EXPECT_NEAR(static_cast<double>(ps->emittedCount()), 40.0, 2.0)
        << "expected about 40 particles in the first second, found " << ps->emittedCount();
    EXPECT_LE(ps->particleCount(), 40);
    EXPECT_GT(ps->particleCount(), 20);
    ps->gameObject()->SetActive(false);
    // No frame runs between the switch and these checks, so SetActive itself must stop the system
    // and clear its particles.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0) << "switched off, its particles go at once";
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndAOneShotEndsAfterItsDuration) {
    ParticleSystem* ps = Confetti();
    Frames(30);
    ps->Stop();
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    // Half a second on, the particles emitted just before the stop have used only half of their
    // one-second life. The 40 frames after that bring the total to 70, about 1.17 seconds, which
    // outlasts even the youngest.
    Frames(30);
    EXPECT_GT(ps->particleCount(), 0) << "stopped, live particles finish their lives";
    Frames(40);
    EXPECT_EQ(ps->particleCount(), 0) << "after their lifetime no particle is left, found " << ps->particleCount();
    EXPECT_FALSE(ps->IsAlive());

    ParticleSystem* once = Confetti();
    once->loop = false;
    once->duration = 0.5f;
    Seconds(1.f);
    EXPECT_FALSE(once->isPlaying()) << "a one-shot stops after its duration";
    // The burst of 10 plus 30 a second for 0.5 seconds gives 25; the tolerance of 2 allows for
    // rounding at frame edges.
    EXPECT_NEAR(static_cast<double>(once->emittedCount()), 25.0, 2.0)
        << "expected the burst and half a second of the rate, found " << once->emittedCount();
}

TEST_F(ParticleSystemTest, ThePoolCapsTheLiveParticles) {
    ParticleSystem* ps = Confetti();
    ps->maxParticles = 16;
    ps->rateOverTime = 600.f;
    Frames(20);
    // Twenty frames at 600 a second ask for about 200 particles besides the burst. That is a third
    // of a second, too short for any to die, so the pool stays exactly full.
    EXPECT_EQ(ps->particleCount(), 16) << "expected the pool of 16 full, found " << ps->particleCount();
    EXPECT_GT(ps->emittedCount(), 16u) << "emission beyond the pool is counted but dropped";
    for (int i = 0; i < ps->particleCount(); ++i) {
        const Particle& p = ps->particles()[static_cast<std::size_t>(i)];
        EXPECT_LT(p.age, p.lifetime) << "only live particles are listed";
    }
}

} // namespace
