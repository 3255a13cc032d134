#pragma once
// AudioClip: a sound as mono 16-bit samples. The game makes its clips in code (ToneWriter).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<std::int16_t> samples; // mono

    float length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.f; }
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Writes simple synthesised sound into a clip: notes, chords, noise bursts, silence.
class ToneWriter {
public:
    explicit ToneWriter(std::string name, int sampleRate = 22050);
    enum class Wave { Sine, Square, Triangle, Saw };
    // Appends a note of `seconds` at `hz` with a short attack and release (hz 0 = rest).
    ToneWriter& Note(float hz, float seconds, float volume = 0.5f, Wave wave = Wave::Sine);
    // Mixes a note into the clip from `atSeconds`, extending the clip if needed.
    ToneWriter& MixNote(float atSeconds, float hz, float seconds, float volume = 0.3f, Wave wave = Wave::Sine);
    // Appends a decaying noise burst (clicks, knocks).
    ToneWriter& Noise(float seconds, float volume = 0.5f, std::uint32_t seed = 1);
    AudioClipPtr Build();

private:
    void Render(std::size_t start, float hz, float seconds, float volume, Wave wave);
    std::vector<float> buffer_;
    std::string name_;
    int sampleRate_;
};

} // namespace engine
