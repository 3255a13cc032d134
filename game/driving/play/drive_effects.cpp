/*
 * Owns four particle pools and decides how many puffs each request may place in them. Ensure
 * builds the component around its loaded tuning, and Awake makes the pools from those numbers.
 * Smoke and Dust pass their counts through TakeBudget, which charges AI requests against aiTokens_
 * while Update refills it; Splash goes straight to its two pools. Each request sets its own colour
 * and alpha, so one pool serves all grounds.
 */
#include "game/driving/play/drive_effects.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::AppStatic<engine::Ref<DriveEffects>> DriveEffects::instance;

namespace {

// A pool that plays all the time but emits only when asked (EmitAt), in world space.
engine::ParticleSystem* Pool(engine::GameObject* parent, const char* name, const PuffLook& look) {
    engine::GameObject* holder = engine::GameObject::Create(name, parent);
    auto* system = holder->AddComponent<engine::ParticleSystem>();
    system->loop = true;
    system->rateOverTime = 0.f;
    system->burst = 0;
    system->maxParticles = look.pool;
    system->startLifetime = look.lifetime;
    system->startSize = look.size;
    system->sizeGrowth = look.growth;
    system->startSpeed = look.speed;
    system->spreadAngle = look.spread;
    system->drag = look.drag;
    system->gravityModifier = 0.f;
    system->speedVariation = 0.35f;
    system->sizeVariation = 0.3f;
    system->shadeVariation = 0.08f;
    system->worldSpace = true;
    system->softRound = true; // puffs and droplets, not squares
    system->Play();           // sizes the pool now, not at the first puff of a drive
    return system;
}

engine::Color WithAlpha(engine::Color c, float alpha) {
    c.a = alpha;
    return c;
}

} // namespace

DriveEffects* DriveEffects::Ensure() {
    if (DriveEffects* live = instance->get()) return live;
    engine::GameObject* holder = engine::GameObject::Create("DriveEffects");
    // Awake builds the pools from `tuning`, so the holder must stay off until the tuning is
    // loaded; on an active holder the pools would be sized from default numbers. Switching it on
    // runs Awake, which registers the instance that the next Ensure returns.
    holder->SetActive(false); // wakes once its tuning is in
    auto* effects = holder->AddComponent<DriveEffects>();
    effects->tuning = LoadWheelEffectsTuning();
    holder->SetActive(true);
    return effects;
}

void DriveEffects::Awake() {
    instance = engine::Ref<DriveEffects>(this);
    smoke_ = Pool(gameObject(), "TyreSmoke", tuning.smoke);
    dust_ = Pool(gameObject(), "LandingDust", tuning.dust);
    drops_ = Pool(gameObject(), "SplashDrops", tuning.drops);
    // These overrides must follow Pool, which sets gravity to 0 and gives every pool the same
    // shade variation.
    drops_->gravityModifier = tuning.dropGravity;
    drops_->shadeVariation = 0.f; // white and blue are the drops' own two colours
    // Growth is set to the ring's own size, and the last value leaves room for three rings at
    // once, or one particle when ringParticles is 0.
    PuffLook ringLook{tuning.ringLifetime,
                      tuning.ringSize,
                      tuning.ringSize,
                      tuning.ringSpeed,
                      90.f,
                      1.2f,
                      0.8f,
                      std::max(tuning.ringParticles * 3, 1)};
    ring_ = Pool(gameObject(), "SplashRing", ringLook);
    ring_->emitFromEdge = true; // a flat ring spreading on the water
    ring_->speedVariation = 0.1f;
    aiTokens_ = tuning.aiBudget;
}

void DriveEffects::Update() {
    // The refill keeps fractions: a budget of 30 at 60 frames a second adds 0.5 a frame, so one
    // puff comes free every second frame. The cap stops a quiet stretch from saving up more than
    // one second's worth.
    aiTokens_ = std::min(aiTokens_ + tuning.aiBudget * engine::Time::deltaTime(), tuning.aiBudget);
}

int DriveEffects::TakeBudget(int count, bool ai) {
    // The player's requests leave here uncharged and uncounted, and a negative count becomes 0.
    if (!ai || count <= 0) return std::max(count, 0);
    aiAsked_ += static_cast<std::uint64_t>(count);
    // Only whole tokens are spent: with 2.7 left, a request for 5 gets 2 and 0.7 stays for later
    // frames.
    const int allowed = std::min(count, static_cast<int>(aiTokens_));
    aiTokens_ -= static_cast<float>(allowed);
    aiPuffs_ += static_cast<std::uint64_t>(allowed);
    return allowed;
}

int DriveEffects::Smoke(const engine::Vector3& point, SurfaceKind ground, int count, bool ai) {
    engine::ParticleSystem* system = smoke_.get();
    if (!system) return 0;
    // The budget is charged before the pool answers, so aiPuffs_ counts what was allowed, while
    // the caller gets what EmitAt reports. Without a pool nothing is charged.
    return system->EmitAt(point, TakeBudget(count, ai), WithAlpha(tuning.ColorOf(ground), tuning.smoke.alpha));
}

int DriveEffects::Dust(const engine::Vector3& point, SurfaceKind ground, int count, bool ai,
                       const engine::Vector3& carried) {
    engine::ParticleSystem* system = dust_.get();
    if (!system) return 0;
    return system->EmitAt(point, TakeBudget(count, ai), WithAlpha(tuning.ColorOf(ground), tuning.dust.alpha), carried);
}

void DriveEffects::Splash(const engine::Vector3& point, float speed) {
    // The sign of the speed does not matter, and the cap applies before the fraction is dropped.
    const int drops =
        static_cast<int>(std::min(tuning.droplets + tuning.perSpeed * std::abs(speed), tuning.maxDroplets));
    if (engine::ParticleSystem* system = drops_.get()) {
        // Two colours of water, thrown up together.
        system->EmitAt(point, drops - drops / 3, WithAlpha(tuning.white, tuning.drops.alpha));
        // The white share is the total less this third, so integer division loses no drop: 10
        // gives 7 white and 3 blue.
        system->EmitAt(point, drops / 3, WithAlpha(tuning.blue, tuning.drops.alpha));
    }
    if (engine::ParticleSystem* system = ring_.get())
        system->EmitAt(point + engine::Vector3(0.f, 0.05f, 0.f), tuning.ringParticles, WithAlpha(tuning.white, 0.8f));
}

int DriveEffects::LiveCount() const {
    int live = 0;
    for (const auto* system : {smoke_.get(), dust_.get(), drops_.get(), ring_.get()})
        live += system ? system->particleCount() : 0;
    return live;
}

int DriveEffects::Capacity() const {
    int capacity = 0;
    for (const auto* system : {smoke_.get(), dust_.get(), drops_.get(), ring_.get()})
        capacity += system ? system->maxParticles : 0;
    return capacity;
}

} // namespace game
