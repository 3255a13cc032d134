#pragma once
// VehicleSounds: what the player hears from their own vehicle — the engine (its pitch follows
// the speed, set by the VehicleController) and the squeal of tyres that slide, under the
// handbrake or in a hard corner. Sits on the vehicle next to its VehicleController.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class VehicleController;
}

namespace game {

class VehicleSounds : public engine::Component {
public:
    engine::AudioClipPtr engineClip;
    engine::AudioClipPtr squealClip;
    float engineVolume = 0.45f;
    float squealVolume = 0.55f;  // at a full slide
    float slipForSqueal = 0.55f; // sideways grip share at which the tyres start to squeal
    float minSqueal = 0.03f;     // below this loudness the squeal stops
    float squealAttack = 12.f;   // how fast the squeal swells and fades, per second
    float handbrakeSpeed = 4.f;  // units per second from which the handbrake makes the tyres squeal

    // How loud the squeal is now (0 … squealVolume).
    float squeal() const { return squeal_; }
    engine::AudioSource* squealSource() const { return squealSource_.get(); }

    // Makes the two sources on child objects and hands the engine one to the controller.
    void Awake() override;
    // Follows the slide of the tyres (no allocation).
    void Update() override;

private:
    // The slide the tyres make now, 0 … 1.
    float Slide() const;

    engine::Ref<engine::VehicleController> controller_;
    engine::Ref<engine::AudioSource> squealSource_;
    float squeal_ = 0.f;
};

} // namespace game
