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

void ParticleSystem::Awake() {
    // The same object name gives the same particles in every run; the game's random stream is untouched.
    for (char ch : gameObject()->name)
        random_ = (random_ ^ static_cast<unsigned char>(ch)) * 16777619u;
}

void ParticleSystem::OnEnable() {
    startPending_ = playOnAwake;
    Engine::Current().Service<GraphicsScene>().Add(*this);
}

void ParticleSystem::OnDisable() {
    Stop(true);
    if (auto* scene = Engine::Current().FindService<GraphicsScene>()) scene->Remove(*this);
}

void ParticleSystem::Play() {
    startPending_ = false;
    if (playing_) return;
    if (pool_.size() != static_cast<std::size_t>(std::max(maxParticles, 0))) {
        pool_.resize(static_cast<std::size_t>(std::max(maxParticles, 0)));
        count_ = std::min(count_, static_cast<int>(pool_.size()));
    }
    playing_ = true;
    cycleTime_ = 0.f;
    emitDebt_ = 0.f;
    Emit(burst);
}

void ParticleSystem::Stop(bool clear) {
    startPending_ = false;
    playing_ = false;
    if (clear) Clear();
}

float ParticleSystem::Next() {
    random_ = random_ * 1664525u + 1013904223u;
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int n) {
    const Transform* t = transform();
    const Vector3 up = t->up();
    const Vector3 right = t->right();
    const Vector3 forward = t->forward();
    const float spread = Mathf::Clamp(spreadAngle, 0.f, 180.f) * Mathf::Deg2Rad;
    for (int k = 0; k < n; ++k) {
        ++emitted_;
        if (count_ >= static_cast<int>(pool_.size())) continue; // the pool is full: dropped
        Particle& p = pool_[static_cast<std::size_t>(count_++)];
        // A direction in the cone round the up axis, uniform over the cap's area.
        const float cosTheta = 1.f - Next() * (1.f - std::cos(spread));
        const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
        const float phi = Next() * 2.f * Mathf::PI;
        const Vector3 dir = up * cosTheta + (right * std::cos(phi) + forward * std::sin(phi)) * sinTheta;
        p.position = worldSpace ? t->position() : Vector3(0.f);
        p.velocity = dir * startSpeed;
        p.color = randomColors ? Color(Next(), Next(), Next(), 1.f) : startColor;
        p.size = startSize;
        p.age = 0.f;
        p.lifetime = std::max(startLifetime, 1e-3f);
    }
}

void ParticleSystem::Update() {
    if (startPending_) Play();
    const float dt = Time::deltaTime();
    if (dt <= 0.f) return;
    // Age and move; the dead are replaced by the last live particle (order does not matter).
    const Vector3 fall = Vector3(0.f, -9.81f, 0.f) * gravityModifier * dt;
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<std::size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[static_cast<std::size_t>(--count_)];
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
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
        cycleTime_ = duration > 0.f ? std::fmod(cycleTime_, duration) : 0.f;
        Emit(burst);
    }
    emitDebt_ += std::max(rateOverTime, 0.f) * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

} // namespace engine
