#pragma once
// SdlAudio: plays the engine's audio sources through SDL_mixer. Each frame the main thread
// brings the engine's AudioMixer up to date with the sources, heard from the active camera;
// SDL_mixer's audio thread pulls the mixed samples from it.
// Without an audio device the game stays silent and carries on.
#include "engine/audio/audio_mixer.h"
#include "engine/core/internal/subsystem.h"

#include <cstdint>
#include <memory>

namespace engine {

class SdlAudio : public Subsystem {
public:
    SdlAudio();
    ~SdlAudio() override;

    // Step 11: brings the voices up to date with the sources.
    void OnRender() override;
    bool open() const { return open_; }
    // Number of voices sounding now (for tests).
    int activeVoices() { return mixer_ ? mixer_->activeVoices() : 0; }

    // Gain of a source heard from `listener` (see AudioMixer::Falloff).
    static float Falloff(float distance, float minDistance, float maxDistance, float spatialBlend) {
        return AudioMixer::Falloff(distance, minDistance, maxDistance, spatialBlend);
    }

    static constexpr int kVoices = AudioMixer::kVoices;

private:
    static void MixCallback(void* self, std::uint8_t* stream, int length);

    bool open_ = false;
    std::unique_ptr<AudioMixer> mixer_; // made once the device is open
};

} // namespace engine
