#pragma once
// ParticleSystem: a burst or stream of short-lived particles (confetti, sparks, smoke). It plays
// while its object is active: switching the object on starts it in that frame's update (with
// playOnAwake, so design-time fields set after creation apply), switching it off stops it and
// clears its particles. The particles live in a fixed pool sized at wake, so a
// playing system allocates nothing per frame; the renderer draws particles() as small quads.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <cstdint>
#include <vector>

namespace engine {

struct Particle {
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    Color color{1.f};
    float size = 0.1f;
    float age = 0.f;      // seconds since birth
    float lifetime = 1.f; // seconds it lives
};

class ParticleSystem : public Component {
public:
    // Design-time. Emission: `burst` particles at each start of a cycle plus `rateOverTime` per second.
    bool playOnAwake = true;
    bool loop = true;
    float duration = 2.f;      // seconds of one emission cycle
    float rateOverTime = 20.f; // particles per second while emitting
    int burst = 0;             // particles at the start of each cycle
    int maxParticles = 200;    // pool size; emission beyond it is dropped
    float startLifetime = 1.5f;
    float startSpeed = 4.f;   // along a random direction within `spreadAngle` of the object's up axis
    float spreadAngle = 30.f; // degrees
    float startSize = 0.15f;
    Color startColor{1.f};
    bool randomColors = false; // pick each particle's colour at random (confetti)
    float gravityModifier = 0.5f;
    bool worldSpace = true; // particles stay where they were emitted when the object moves

    // Starts emitting from the start of a cycle (no effect while playing).
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear() { count_ = 0; }
    // Emitting, or about to start in this frame's update.
    bool isPlaying() const { return playing_ || startPending_; }
    // True while it emits or particles are alive.
    bool IsAlive() const { return isPlaying() || count_ > 0; }
    int particleCount() const { return count_; }
    // Particles emitted since the system woke.
    std::uint64_t emittedCount() const { return emitted_; }
    // The live particles, first particleCount() entries.
    const std::vector<Particle>& particles() const { return pool_; }

    // Seeds the system's own random stream (apart from the game's).
    void Awake() override;
    // With playOnAwake, starts playing in the next update; joins the drawn particle systems.
    void OnEnable() override;
    // Stops and clears: an inactive system shows nothing (and leaves the drawn list).
    void OnDisable() override;
    // Emits and ages the particles by the frame's game time.
    void Update() override;

private:
    void Emit(int n);
    float Next(); // 0 … 1

    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool startPending_ = false;
    float cycleTime_ = 0.f;
    float emitDebt_ = 0.f; // fractional particles owed by the rate
    std::uint64_t emitted_ = 0;
    std::uint32_t random_ = 0x9E3779B9u;
};

} // namespace engine
