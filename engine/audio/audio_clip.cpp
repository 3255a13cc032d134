/*
 * Synthesises sound into a float buffer and turns it into a 16-bit clip at the end. Note and Noise
 * append at the buffer's current end, while MixNote adds on top of what is already there. Sums may
 * pass full scale while writing, since clamping waits until Build.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

ToneWriter::ToneWriter(std::string name, int sampleRate) : name_(std::move(name)), sampleRate_(sampleRate) {}

void ToneWriter::Render(std::size_t start, float hz, float seconds, float volume, Wave wave) {
    const std::size_t count = static_cast<std::size_t>(seconds * sampleRate_);
    // Grows but never shrinks, so a note mixed into the middle keeps the tail. This comes before
    // the rest check below, so a rest still takes up its time as silence.
    if (buffer_.size() < start + count) buffer_.resize(start + count, 0.f);
    if (hz <= 0.f) return;
    // At 22050 samples per second the fade is about 220 samples; notes shorter than 40 ms use a
    // quarter of their length, so the two fades never overlap.
    const float edge = std::min(0.01f * sampleRate_, count / 4.f); // soft edges, no clicks
    for (std::size_t i = 0; i < count; ++i) {
        const float phase = std::fmod(hz * static_cast<float>(i) / sampleRate_, 1.f);
        float v = 0.f;
        switch (wave) {
        case Wave::Sine:
            v = std::sin(phase * 6.2831853f);
            break;
        case Wave::Square:
            v = phase < 0.5f ? 0.6f : -0.6f;
            break;
        case Wave::Triangle:
            v = 4.f * std::abs(phase - 0.5f) - 1.f;
            break;
        case Wave::Saw:
            v = 2.f * phase - 1.f;
            break;
        }
        const float fi = static_cast<float>(i);
        const float envelope = std::min({1.f, edge > 0 ? fi / edge : 1.f, edge > 0 ? (count - fi) / edge : 1.f});
        buffer_[start + i] += v * volume * envelope;
    }
}

ToneWriter& ToneWriter::Note(float hz, float seconds, float volume, Wave wave) {
    Render(buffer_.size(), hz, seconds, volume, wave);
    return *this;
}

ToneWriter& ToneWriter::MixNote(float atSeconds, float hz, float seconds, float volume, Wave wave) {
    Render(static_cast<std::size_t>(atSeconds * sampleRate_), hz, seconds, volume, wave);
    return *this;
}

ToneWriter& ToneWriter::Noise(float seconds, float volume, std::uint32_t seed) {
    const std::size_t start = buffer_.size();
    const std::size_t count = static_cast<std::size_t>(seconds * sampleRate_);
    buffer_.resize(start + count, 0.f);
    // Seed 0 is replaced by 1, so both give the same noise.
    std::uint32_t state = seed ? seed : 1;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u; // small LCG: the same click every run
        const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.f - 1.f;
        const float decay = 1.f - static_cast<float>(i) / count;
        // Squaring the decay makes the burst drop fast: halfway through it is at a quarter of its
        // volume.
        buffer_[start + i] = white * volume * decay * decay;
    }
    return *this;
}

AudioClipPtr ToneWriter::Build() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name_;
    clip->sampleRate = sampleRate_;
    clip->samples.reserve(buffer_.size());
    // Clamping comes before the cast, because a float outside the 16-bit range has no defined
    // conversion.
    for (float v : buffer_)
        clip->samples.push_back(static_cast<std::int16_t>(std::clamp(v, -1.f, 1.f) * 32000.f));
    return clip;
}

} // namespace engine
