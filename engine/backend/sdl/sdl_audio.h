#pragma once
// SdlAudio: plays the engine's audio sources through SDL_mixer. Each frame the main thread
// copies what should be heard — clip, loop, volume after global volume and 3D falloff, pan,
// pitch — into a fixed table of voices, which SDL_mixer's audio thread resamples and mixes.
// Without an audio device the game stays silent and carries on.
#include "engine/audio/audio_clip.h"
#include "engine/core/internal/subsystem.h"
#include "engine/math/math_types.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioSource;

class SdlAudio : public Subsystem {
public:
    SdlAudio();
    ~SdlAudio() override;

    // Step 11: brings the voices up to date with the sources.
    void OnRender() override;
    bool open() const { return open_; }
    // Number of voices sounding now (for tests).
    int activeVoices();

    // Gain of a source heard from `listener`: linear falloff from 1 at minDistance to 0 at
    // maxDistance, blended with the flat gain by spatialBlend.
    static float Falloff(float distance, float minDistance, float maxDistance, float spatialBlend);

    static constexpr int kVoices = 48;

private:
    struct Voice {
        AudioClipPtr clip;
        const AudioSource* source = nullptr; // identity only; never followed on the audio thread
        unsigned playCount = 0;
        double position = 0.0; // in clip samples
        double step = 1.0;     // clip samples per device frame
        float gainLeft = 0.f;
        float gainRight = 0.f;
        bool loop = false;
        bool active = false;
        bool finished = false; // a one-shot ran out; kept until its source stops
        bool seen = false;
    };
    static void MixCallback(void* self, std::uint8_t* stream, int length);
    void Mix(std::int16_t* out, int frames);

    bool open_ = false;
    int rate_ = 44100;
    std::mutex mutex_; // guards voices_ between the main thread and the audio thread
    std::array<Voice, kVoices> voices_{};
    std::vector<float> scratch_; // sized once when the device opens
};

} // namespace engine
