#pragma once
// The design numbers of the wheel and water effects (assets/effects.json): when a tyre smokes,
// when a landing throws dust, what a splash looks like, and how much of it the AI cars may make.
#include "engine/math/math_types.h"
#include "game/driving/play/ground_surface.h"

#include <array>

namespace game {

// One kind of puff: how it moves, grows and fades.
struct PuffLook {
    float lifetime = 1.f; // seconds
    float size = 0.5f;    // units at birth
    float growth = 1.f;   // units per second
    float speed = 1.f;    // units per second at birth
    float spread = 60.f;  // degrees round straight up
    float drag = 1.f;     // share of speed lost per second
    float alpha = 0.5f;
    int pool = 200; // puffs alive at once, at most
};

struct WheelEffectsTuning {
    // Tyre smoke.
    float slideGrip = 0.6f;     // used share of sideways grip from which a tyre slides
    float handbrakeSpeed = 4.f; // units per second from which the handbrake slides its wheels
    float ratePerWheel = 45.f;  // puffs per second at a full slide
    PuffLook smoke{1.6f, 0.4f, 1.4f, 0.9f, 55.f, 1.2f, 0.3f, 400};
    // Landing dust.
    float minAirSeconds = 0.3f;
    float minFallSpeed = 3.f; // units per second
    float perWheel = 12.f;
    float perFallSpeed = 1.5f;
    float dustCarried = 0.5f; // share of the vehicle's ground speed the dust is kicked on with
    PuffLook dust{1.1f, 0.8f, 1.2f, 3.2f, 80.f, 2.5f, 0.55f, 160};
    // Ground colours, by SurfaceKind.
    std::array<engine::Color, 5> surfaceColors{};
    // Splash.
    float droplets = 50.f;
    float perSpeed = 3.f;
    float maxDroplets = 140.f;
    PuffLook drops{1.3f, 0.22f, 0.f, 7.f, 35.f, 0.f, 0.9f, 260};
    float dropGravity = 1.f;
    engine::Color white{0.95f, 0.97f, 1.f, 1.f};
    engine::Color blue{0.55f, 0.75f, 0.98f, 1.f};
    int ringParticles = 36;
    float ringSpeed = 3.5f;
    float ringSize = 0.45f;
    float ringLifetime = 0.9f;
    float splashCooldown = 1.f; // seconds before the same vehicle splashes again
    // Puffs per second all AI cars together may throw.
    float aiBudget = 40.f;

    engine::Color ColorOf(SurfaceKind kind) const { return surfaceColors[static_cast<std::size_t>(kind)]; }
};

// Reads assets/effects.json; a missing or wrong value takes its default (logged).
WheelEffectsTuning LoadWheelEffectsTuning();

} // namespace game
