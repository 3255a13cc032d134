#pragma once
// VehicleStatsPanel: the vehicle page's speed, power and grip bars. Each bar eases towards the
// rating of the vehicle on show, so browsing reads as the numbers changing.
#include "engine/core/component.h"
#include "engine/ui/image.h"

#include <array>
#include <vector>

namespace game {

class VehicleStatsPanel : public engine::Component {
public:
    static constexpr std::size_t kStats = 3; // speed, power, grip

    // Design-time: per slot, each stat's rating from 0 to 1; the bars (filled images) in that order.
    std::vector<std::array<float, kStats>> ratings;
    std::array<engine::Ref<engine::Image>, kStats> bars;
    float fillPerSecond = 2.5f;

    // Puts the bars at the rating of the vehicle on show.
    void Start() override;
    // Eases each bar towards the rating of the vehicle on show.
    void Update() override;

private:
    const std::array<float, kStats>* Target() const;
};

} // namespace game
