/*
 * Fills a WheelEffectsTuning from effects.json, one section at a time: tyre smoke, landing dust,
 * surface colours, splash and the AI budget. LoadWheelEffectsTuning starts from a default-built
 * struct and gives each read the field's present value or a colour written here, with a range for
 * the numbers. ReadPuff handles the settings that smoke, dust and splash drops have in common.
 */
#include "game/driving/play/wheel_effects_tuning.h"

#include "game/data/design_node.h"

namespace game {

namespace {

constexpr DesignRange kShare{0.0, 1.0};
constexpr DesignRange kSeconds{0.01, 30.0};
constexpr DesignRange kSpeed{0.0, 200.0};
constexpr DesignRange kSize{0.0, 20.0};
constexpr DesignRange kRate{0.0, 1000.0};
constexpr DesignRange kAngle{0.0, 180.0};
constexpr DesignRange kPool{0.0, 4000.0};

// Takes the look by value, so the caller's copy changes only when the result is assigned back. The
// speed key is a parameter because smoke uses "riseSpeed" where dust and drops use "speed".
PuffLook ReadPuff(const DesignNode& n, PuffLook d, const char* speedKey) {
    d.lifetime = n.Float("lifetime", d.lifetime, kSeconds);
    d.size = n.Float("size", d.size, kSize);
    d.growth = n["growth"].Optional().Float(d.growth, kSize);
    d.speed = n.Float(speedKey, d.speed, kSpeed);
    d.spread = n.Float("spread", d.spread, kAngle);
    d.drag = n["drag"].Optional().Float(d.drag, {0.0, 50.0});
    d.alpha = n.Float("alpha", d.alpha, kShare);
    d.pool = n.Int("pool", d.pool, kPool);
    return d;
}

} // namespace

WheelEffectsTuning LoadWheelEffectsTuning() {
    WheelEffectsTuning t;
    const DesignNode root = DesignNode::Root("effects.json");

    const DesignNode smoke = root["tyreSmoke"];
    // The range stops short of 1 because WheelEffects::Slide divides by 1 - slideGrip; at 0.99 the
    // divisor is 0.01, still above the 1e-3 floor there.
    t.slideGrip = smoke.Float("slideGrip", t.slideGrip, {0.05, 0.99});
    t.handbrakeSpeed = smoke.Float("handbrakeSpeed", t.handbrakeSpeed, kSpeed);
    // Puffs per second for a wheel at full slide: at 30, a slide of 0.5 throws 15 a second.
    t.ratePerWheel = smoke.Float("ratePerWheel", t.ratePerWheel, kRate);
    t.smoke = ReadPuff(smoke, t.smoke, "riseSpeed");

    const DesignNode dust = root["landingDust"];
    t.minAirSeconds = dust.Float("minAirSeconds", t.minAirSeconds, {0.0, 10.0});
    t.minFallSpeed = dust.Float("minFallSpeed", t.minFallSpeed, kSpeed);
    // A landing at exactly minFallSpeed throws perWheel puffs at each grounded wheel; faster falls
    // add perFallSpeed for each unit above it, cut to a whole number.
    t.perWheel = dust.Float("perWheel", t.perWheel, kRate);
    t.perFallSpeed = dust.Float("perFallSpeed", t.perFallSpeed, kRate);
    t.dustCarried = dust.Float("carried", t.dustCarried, kShare);
    t.dust = ReadPuff(dust, t.dust, "speed");

    const DesignNode surfaces = root["surfaces"];
    const engine::Color grey(0.66f, 0.66f, 0.68f, 1.f);
    // Colours are stored by the enum's value, so the order of these lines does not matter.
    t.surfaceColors[static_cast<std::size_t>(SurfaceKind::unknown)] = surfaces["unknown"].Rgb(grey);
    t.surfaceColors[static_cast<std::size_t>(SurfaceKind::road)] = surfaces["road"].Rgb(grey);
    t.surfaceColors[static_cast<std::size_t>(SurfaceKind::dirt)] =
        surfaces["dirt"].Rgb(engine::Color(0.72f, 0.6f, 0.43f, 1.f));
    t.surfaceColors[static_cast<std::size_t>(SurfaceKind::sand)] =
        surfaces["sand"].Rgb(engine::Color(0.86f, 0.77f, 0.57f, 1.f));
    t.surfaceColors[static_cast<std::size_t>(SurfaceKind::snow)] =
        surfaces["snow"].Rgb(engine::Color(0.95f, 0.96f, 1.f, 1.f));

    const DesignNode splash = root["splash"];
    t.droplets = splash.Float("droplets", t.droplets, kRate);
    t.perSpeed = splash.Float("perSpeed", t.perSpeed, kRate);
    t.maxDroplets = splash.Float("maxDroplets", t.maxDroplets, kRate);
    t.drops = ReadPuff(splash, t.drops, "speed");
    t.dropGravity = splash.Float("gravity", t.dropGravity, {0.0, 10.0});
    t.white = splash["white"].Rgb(t.white);
    t.blue = splash["blue"].Rgb(t.blue);
    t.ringParticles = splash.Int("ringParticles", t.ringParticles, {0.0, 500.0});
    t.ringSpeed = splash.Float("ringSpeed", t.ringSpeed, kSpeed);
    t.ringSize = splash.Float("ringSize", t.ringSize, kSize);
    t.ringLifetime = splash.Float("ringLifetime", t.ringLifetime, kSeconds);
    // WheelEffects ignores further water triggers for this many seconds after a splash.
    t.splashCooldown = splash.Float("cooldownSeconds", t.splashCooldown, {0.0, 60.0});

    t.aiBudget = root.Float("aiBudget", t.aiBudget, kRate);
    return t;
}

} // namespace game
