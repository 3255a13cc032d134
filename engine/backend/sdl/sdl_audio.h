#pragma once
// SdlAudio: plays the engine's audio sources through SDL_mixer. Each frame the main thread
// brings the engine's AudioMixer up to date with the sources, heard from the active camera;
// SDL_mixer's audio thread pulls the mixed samples from it.
// The device opens on a worker once the first frame is on screen (a system without a sound server
// can take a tenth of a second to say no), so the first frames do not wait for it; sources play
// once it is open.
// Without an audio device the game stays silent and carries on.
#include "engine/audio/audio_mixer.h"
#include "engine/core/internal/subsystem.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace engine {

struct MixerLibrary;

class SdlAudio : public Subsystem {
public:
    SdlAudio();
    ~SdlAudio() override;

    // Step 11: brings the voices up to date with the sources.
    void OnRender() override;
    // Whether the device opened; opens it now, or waits for the opening under way.
    bool open();
    // Number of voices sounding now (for tests).
    int activeVoices() { return open() ? mixer_->activeVoices() : 0; }

    // Gain of a source heard from `listener` (see AudioMixer::Falloff).
    static float Falloff(float distance, float minDistance, float maxDistance, float spatialBlend) {
        return AudioMixer::Falloff(distance, minDistance, maxDistance, spatialBlend);
    }

    static constexpr int kVoices = AudioMixer::kVoices;

private:
    static void MixCallback(void* self, std::uint8_t* stream, int length);
    // On the worker: opens the device and, when it takes the mixer's format, makes the mixer.
    void OpenDevice();
    void StartOpening();
    // Joins the worker (on the main thread) and logs why the device did not open, if it did not.
    void FinishOpening();

    const MixerLibrary* mixerLibrary_ = nullptr; // SDL_mixer, opened by the worker
    int framesBeforeOpening_ = 0;
    bool started_ = false; // the worker was started
    std::thread opener_;
    std::atomic<bool> opened_{false}; // the worker is done (open_ and mixer_ are set)
    bool open_ = false;
    std::string failure_;               // why the device did not open, logged once the worker is joined
    std::unique_ptr<AudioMixer> mixer_; // made once the device is open
};

} // namespace engine
