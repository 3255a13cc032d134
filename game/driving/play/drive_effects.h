#pragma once
// DriveEffects: the one set of particle pools a drive's wheel and water effects share — tyre
// smoke, landing dust, splash droplets and the foam ring of a splash — so fifty cars cost no more
// particles than one pool holds. Vehicles (WheelEffects) ask it for puffs at world points; the AI
// cars together get a budget of puffs per second, the player's vehicle is never held back.
// Looks only: nothing of the drive reads it.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/fx/particle_system.h"
#include "engine/math/math_types.h"
#include "game/driving/play/ground_surface.h"
#include "game/driving/play/wheel_effects_tuning.h"

#include <cstdint>

namespace game {

class DriveEffects : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<DriveEffects>> instance;

    // The scene's effects, made (with the design numbers of assets/effects.json) on first use.
    static DriveEffects* Ensure();

    WheelEffectsTuning tuning; // design-time, read before wake

    // Tyre smoke: `count` puffs at `point` in the colour of `ground`; an AI car's puffs are cut
    // to what the AI budget has left. Returns the puffs placed.
    int Smoke(const engine::Vector3& point, SurfaceKind ground, int count, bool ai);
    // Landing dust: `count` puffs thrown out round `point`, carried on at `carried` (slowing in the
    // air), under the same budget.
    int Dust(const engine::Vector3& point, SurfaceKind ground, int count, bool ai, const engine::Vector3& carried);
    // A splash where a vehicle meets the water at `point` (on the surface) at `speed`.
    void Splash(const engine::Vector3& point, float speed);

    engine::ParticleSystem* smoke() const { return smoke_.get(); }
    engine::ParticleSystem* dust() const { return dust_.get(); }
    engine::ParticleSystem* drops() const { return drops_.get(); }
    engine::ParticleSystem* ring() const { return ring_.get(); }
    // Puffs the AI cars asked for, and were given, since the effects were made.
    std::uint64_t aiAsked() const { return aiAsked_; }
    std::uint64_t aiPuffs() const { return aiPuffs_; }
    // Puffs live in all four pools now.
    int LiveCount() const;
    // Puffs all four pools can hold.
    int Capacity() const;

    // Makes the four pools on child objects, sized from `tuning`, and registers the instance.
    void Awake() override;
    // Refills the AI budget by the frame's game time.
    void Update() override;

private:
    int TakeBudget(int count, bool ai);

    engine::Ref<engine::ParticleSystem> smoke_, dust_, drops_, ring_;
    float aiTokens_ = 0.f; // puffs the AI cars may still throw, at most one second's budget
    std::uint64_t aiAsked_ = 0;
    std::uint64_t aiPuffs_ = 0;
};

} // namespace game
