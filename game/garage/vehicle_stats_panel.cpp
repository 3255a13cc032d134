/*
 * Moves the rating bars of the vehicle page towards the ratings of slot UpgradeManager::carIndex.
 * Start and Update both look the slot up through Target, so a change of vehicle needs no call
 * here: the next frame heads for the new values.
 */
#include "game/garage/vehicle_stats_panel.h"

#include "engine/core/time.h"
#include "game/garage/upgrade_manager.h"

#include <algorithm>

namespace game {

const std::array<float, VehicleStatsPanel::kStats>* VehicleStatsPanel::Target() const {
    const int slot = UpgradeManager::carIndex;
    if (slot < 0 || slot >= static_cast<int>(ratings.size())) return nullptr;
    return &ratings[static_cast<std::size_t>(slot)];
}

void VehicleStatsPanel::Start() {
    const auto* target = Target();
    for (std::size_t i = 0; i < kStats && target; ++i)
        if (engine::Image* bar = bars[i].get()) bar->fillAmount = (*target)[i];
}

void VehicleStatsPanel::Update() {
    const auto* target = Target();
    if (!target) return;
    const float step = fillPerSecond * engine::Time::deltaTime();
    for (std::size_t i = 0; i < kStats; ++i) {
        engine::Image* bar = bars[i].get();
        if (!bar) continue;
        const float to = (*target)[i];
        // The min and max stop the bar exactly on its rating: from 0.50 with a step of 0.04, a
        // rating of 0.52 gives min(0.52, 0.54) = 0.52.
        bar->fillAmount =
            bar->fillAmount < to ? std::min(to, bar->fillAmount + step) : std::max(to, bar->fillAmount - step);
    }
}

} // namespace game
