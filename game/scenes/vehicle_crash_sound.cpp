/*
 * Adds the crash component to a vehicle and tunes it from design data, with the component's own
 * defaults as fallbacks. Each lower limit is set before the upper one that is checked against it.
 */
#include "game/scenes/vehicle_crash_sound.h"

#include "engine/core/game_object.h"
#include "game/art/sound_art.h"
#include "game/data/design_data.h"
#include "game/driving/play/crash_sound.h"

#include <algorithm>

namespace game::play {

void AddCrashSound(engine::GameObject* vehicle) {
    const DesignNode data = DesignNode::Root("crash_sound.json");
    auto* crash = vehicle->AddComponent<CrashSound>();
    crash->clip = art::CrashSound();
    // Must come first: a minimum of 8 with a full speed of 5 gives a full speed of 8.5.
    crash->minHitSpeed = data.Float("minHitSpeed", crash->minHitSpeed, {0.5, 100.0});
    // The loudest hit is never softer than the softest one.
    crash->fullHitSpeed =
        std::max(data.Float("fullHitSpeed", crash->fullHitSpeed, {0.5, 200.0}), crash->minHitSpeed + 0.5f);
    crash->quietest = data.Float("quietest", crash->quietest, kDesignUnit);
    // Equal volumes are allowed, which makes every hit equally loud.
    crash->loudest = std::max(data.Float("loudest", crash->loudest, kDesignUnit), crash->quietest);
    crash->coolDown = data.Float("coolDown", crash->coolDown, {0.0, 10.0});
    crash->contactWindow = data.Float("contactWindow", crash->contactWindow, {0.0, 1.0});
}

} // namespace game::play
