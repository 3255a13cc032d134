#pragma once
// CameraZoomTriger: a trigger volume of the free-roam start that hands the view to the follow
// camera, reshapes the follow camera over the ramp, or switches the map's scenery on.
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class CameraZoomTriger : public engine::Component {
public:
    // The numbers are fixed: scenes are laid out with them.
    enum class TriggerType : std::int32_t {
        startingTrigger = 0,
        rampEntryTrigger = 1,
        rampExitTrigger = 2,
        enableCityTrigger = 3
    };
    TriggerType triggertype = TriggerType::startingTrigger; // design-time

    // Reacts to the player's vehicle by kind.
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace game
