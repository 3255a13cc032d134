#pragma once
// AudioMixer: what the game sounds like, as samples. The main thread copies each playing source —
// clip, loop, volume after global volume and 3D falloff, pan, pitch — into a fixed table of
// voices (Update); the mixing side resamples and sums them into 16-bit stereo (Mix). The window
// backend feeds a device from Mix on its audio thread; tests call Mix directly to render the
// game's sound offline, without a device.
#include "engine/audio/audio_clip.h"
#include "engine/math/math_types.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <vector>

namespace engine {

class AudioSource;
class AudioSystem;

class AudioMixer {
public:
    // Output at `rate` frames per second; Mix fills at most `maxFrames` frames per call (the
    // rest of a longer request stays silent), so mixing never allocates.
    explicit AudioMixer(int rate = 44100, int maxFrames = 8192);

    // Brings the voices up to date with `system`'s sources, heard from `ear` with `right`
    // pointing to the listener's right. Main thread.
    void Update(const AudioSystem& system, Vector3 ear, Vector3 right);
    // Writes `frames` interleaved stereo frames and advances the voices; sums beyond full
    // scale are clamped. Any thread.
    void Mix(std::int16_t* out, int frames);
    // Voices sounding now.
    int activeVoices();
    int rate() const { return rate_; }

    // Gain of a source heard from a distance: linear falloff from 1 at minDistance to 0 at
    // maxDistance, blended with the flat gain by spatialBlend.
    static float Falloff(float distance, float minDistance, float maxDistance, float spatialBlend);

    static constexpr int kVoices = 48;

private:
    struct Voice {
        AudioClipPtr clip;
        const AudioSource* source = nullptr; // identity only; never followed while mixing
        unsigned playCount = 0;
        double position = 0.0; // in clip samples
        double step = 1.0;     // clip samples per output frame
        float gainLeft = 0.f;
        float gainRight = 0.f;
        bool loop = false;
        bool active = false;
        bool finished = false; // a one-shot ran out; kept until its source stops
        bool seen = false;
    };

    int rate_;
    std::mutex mutex_; // guards voices_ between the main thread and the mixing thread
    std::array<Voice, kVoices> voices_{};
    std::vector<float> scratch_; // sized once here
};

} // namespace engine
