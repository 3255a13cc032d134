#pragma once
// DriveCues: what the player sees and hears as a career drive goes on — a short green flash over
// the screen with a chime when a checkpoint is passed, and a "FINISH" banner that pops in with a
// fanfare at the finish line. Presentation only: the level's rules never read it.
#include "engine/audio/audio_source.h"
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace game {

class DriveCues : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<DriveCues>> instance;

    // Design-time, set by the play scene's builder.
    engine::Ref<engine::Image> checkpointFlash;   // full screen, clear until a checkpoint is passed
    engine::Ref<engine::GameObject> finishBanner; // hidden until the finish
    engine::Ref<engine::AudioSource> checkpointSound;
    engine::Ref<engine::AudioSource> finishSound;
    float flashSeconds = 0.45f; // how long the flash takes to fade
    float flashAlpha = 0.35f;   // how strong it starts

    // Registers the instance.
    void Awake() override;
    // Flashes the screen and plays the chime (again from its start when one is still ringing).
    void CheckpointPassed();
    // Shows the banner with a pop and plays the fanfare; a second call changes nothing.
    void Finish();
    // Fades the flash out.
    void Update() override;

private:
    float flashLeft_ = 0.f; // seconds of flash still to fade
    bool finished_ = false;
};

} // namespace game
