/*
 * Simulates particles in a fixed-size pool whose live ones fill the front, from 0 to `count_`.
 * Play sizes the pool and emits the first burst; Update then ages and moves what lives and emits
 * by rate, with a further burst as a loop wraps. Emit and EmitAt both end in Spawn, which draws
 * its random numbers from the system's own stream. The order and number of those draws decide how
 * a run looks, so adding one shifts all that follow.
 */
#include "engine/fx/particle_system.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/internal/graphics_scene.h"
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Each character is mixed in with an FNV-1a step: xor, then multiply.
void ParticleSystem::Awake() {
    // The same object name gives the same particles in every run; the game's random stream is untouched.
    for (char ch : gameObject()->name)
        random_ = (random_ ^ static_cast<unsigned char>(ch)) * 16777619u;
}

void ParticleSystem::OnEnable() {
    // The start waits for the first Update, so values set between enabling and that Update still
    // shape the first burst. Play or Stop called before then cancels the wait.
    startPending_ = playOnAwake;
    Engine::Current().Service<GraphicsScene>().Add(*this);
}

void ParticleSystem::OnDisable() {
    Stop(true);
    // The scene service may be absent here, so it is looked up and checked instead of assumed.
    if (auto* scene = Engine::Current().FindService<GraphicsScene>()) scene->Remove(*this);
}

void ParticleSystem::Play() {
    startPending_ = false;
    // Playing again while already playing changes nothing: no second burst and no restart of the
    // cycle.
    if (playing_) return;
    SizePool();
    playing_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    Emit(burst);
}

// Without `clear`, live particles go on moving and ageing in Update until they die; only emission
// ends.
void ParticleSystem::Stop(bool clear) {
    startPending_ = false;
    playing_ = false;
    if (clear) Clear();
}

float ParticleSystem::Next() {
    random_ = random_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat quickly, so only the top 24 are used. They fit a
    // float exactly, which keeps the result in 0 up to but not including 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::SizePool() {
    if (pool_.size() == static_cast<std::size_t>(std::max(maxParticles, 0))) return;
    pool_.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));
    // Shrinking cuts off the live particles beyond the new end, so the count must follow. A
    // negative maximum gives an empty pool.
    count_ = std::min(count_, static_cast<int>(pool_.size()));
}

bool ParticleSystem::Spawn(const Vector3& position, const Color& color, const Vector3& carried) {
    // Counts attempts, including those dropped for lack of room.
    ++emitted_;
    if (count_ >= static_cast<int>(pool_.size())) return false; // the pool is full: dropped
    const Transform* t = transform();
    const Vector3 up = t->up();
    const Vector3 right = t->right();
    const Vector3 forward = t->forward();
    const float spread = Mathf::Clamp(spreadAngle, 0.f, 180.f) * Mathf::Deg2Rad;
    Particle& p = pool_[static_cast<std::size_t>(count_++)];
    // A direction in the cone round the up axis, uniform over the cap's area (or on its rim).
    const float cosTheta = emitFromEdge ? std::cos(spread) : 1.f - Next() * (1.f - std::cos(spread));
    const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
    const float phi = Next() * 2.f * Mathf::PI;
    const Vector3 dir = up * cosTheta + (right * std::cos(phi) + forward * std::sin(phi)) * sinTheta;
    // Variations draw only when set, so systems without them keep their exact stream.
    const auto vary = [this](float share) { return share > 0.f ? 1.f + share * (2.f * Next() - 1.f) : 1.f; };
    p.position = position;
    p.velocity = dir * (startSpeed * vary(speedVariation)) + carried;
    p.color = randomColors ? Color(Next(), Next(), Next(), 1.f) : color;
    if (shadeVariation > 0.f) {
        // One factor for all three channels makes the colour lighter or darker as a whole; alpha
        // is kept.
        const float shade = vary(shadeVariation);
        p.color = Color(Mathf::Clamp01(p.color.r * shade), Mathf::Clamp01(p.color.g * shade),
                        Mathf::Clamp01(p.color.b * shade), p.color.a);
    }
    p.size = startSize * vary(sizeVariation);
    p.age = 0.f;
    p.lifetime = std::max(startLifetime, 1e-3f);
    return true;
}

void ParticleSystem::Emit(int n) {
    // Particles start at the object's place in world space, or at the local origin otherwise.
    const Vector3 origin = worldSpace ? transform()->position() : Vector3(0.f);
    for (int k = 0; k < n; ++k)
        Spawn(origin, startColor, Vector3(0.f));
}

int ParticleSystem::EmitAt(const Vector3& position, int n, const Color& color, const Vector3& carried) {
    SizePool();
    int placed = 0;
    for (int k = 0; k < n; ++k)
        placed += Spawn(position, color, carried) ? 1 : 0;
    return placed;
}

void ParticleSystem::Update() {
    // Comes before the time check, so a pending start and its burst happen even in a frame with no
    // elapsed time.
    if (startPending_) Play();
    const float dt = Time::deltaTime();
    if (dt <= 0.f) return;
    // Age and move; the dead are replaced by the last live particle (order does not matter).
    const Vector3 fall = Vector3(0.f, -9.81f, 0.f) * gravityModifier * dt;
    // Stops at 0, since a large drag or a long frame would otherwise turn the velocity round.
    const float keep = std::max(0.f, 1.f - drag * dt);
    const float grow = sizeGrowth * dt;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // `i` stays put, so the particle moved into this slot gets its own step in this frame.
            p = pool_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        p.size = std::max(p.size + grow, 0.f);
        ++i;
    }
    if (!playing_) return;
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (!loop) {
            // Emit up to the end of the only cycle, then stop.
            emitDebt_ += std::max(rateOverTime, 0.f) * (dt - (cycleTime_ - duration));
            Emit(static_cast<int>(emitDebt_));
            playing_ = false;
            return;
        }
        // The overshoot carries into the next cycle. A frame spanning several cycles still gives
        // one burst, and a duration of 0 gives one in every frame with elapsed time.
        cycleTime_ = duration > 0.f ? std::fmod(cycleTime_, duration) : 0.f;
        Emit(burst);
    }
    emitDebt_ += std::max(rateOverTime, 0.f) * dt;
    const int n = static_cast<int>(emitDebt_);
    // The fraction is kept for later frames: at 30 a second and 0.05 s a frame, 1.5 are owed, so
    // one is emitted now and 0.5 waits.
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

} // namespace engine
