#pragma once
// ParticleSystem: a burst or stream of short-lived particles (confetti, sparks, smoke). It plays
// while its object is active: switching the object on starts it in that frame's update (with
// playOnAwake, so design-time fields set after creation apply), switching it off stops it and
// clears its particles. The particles live in a fixed pool sized at wake, so a
// playing system allocates nothing per frame; the renderer draws particles() as small quads.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <algorithm>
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
    // Variety and motion over a particle's life (all off by default).
    float speedVariation = 0.f; // each particle's speed is startSpeed times 1 ± this share, at random
    float sizeVariation = 0.f;  // the same for its start size
    float shadeVariation = 0.f; // the same for the brightness of its colour (a cloud that is not one flat tone)
    float sizeGrowth = 0.f;     // units of size each particle gains per second (smoke that billows out)
    float drag = 0.f;           // share of its velocity a particle loses per second (air slows a puff)
    bool emitFromEdge = false;  // directions on the rim of the spread cone only (90 degrees: a flat ring)
    bool softRound = false;     // drawn as a round puff that fades to its rim (smoke, dust, spray), not a flat square

    // Starts emitting from the start of a cycle (no effect while playing).
    void Play();
    // Stops emitting; live particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Emits `n` particles now at the world point `position` (a world-space system), coloured
    // `color`, each moving along the cone round the object's up axis plus `carried`; whether or not
    // the system plays. Returns how many found room in the pool.
    int EmitAt(const Vector3& position, int n, const Color& color, const Vector3& carried = Vector3(0.f));
    // Room left in the pool.
    int freeCount() const { return std::max(maxParticles, 0) - count_; }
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
    // Sizes the pool to maxParticles (allocates only when that changed).
    void SizePool();
    // Fills the next pool slot; false when the pool is full.
    bool Spawn(const Vector3& position, const Color& color, const Vector3& carried);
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
