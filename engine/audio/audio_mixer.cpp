/*
 * Turns the list of playing sources into stereo samples in two halves that share the voice table
 * under one lock. Update matches each source to a voice, refreshes its gains and step, and frees
 * voices whose source no longer plays. Mix then reads only the voices, never the sources, and
 * moves their positions on. A voice takes its source's time only when it starts; after that it
 * runs on its own count.
 */
#include "engine/audio/audio_mixer.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int rate, int maxFrames)
    : rate_(std::max(rate, 1)), scratch_(static_cast<std::size_t>(std::max(maxFrames, 1)) * 2, 0.f) {}

float AudioMixer::Falloff(float distance, float minDistance, float maxDistance, float spatialBlend) {
    float gain = 1.f;
    if (distance > minDistance) {
        const float span = maxDistance - minDistance;
        // With a range of 10 to 30, a distance of 20 gives 0.5; a blend of 0.5 then lifts the
        // result to 0.75. An empty range cuts straight to 0 past the minimum.
        gain = span > 0.f ? std::clamp(1.f - (distance - minDistance) / span, 0.f, 1.f) : 0.f;
    }
    const float blend = std::clamp(spatialBlend, 0.f, 1.f);
    return 1.f + (gain - 1.f) * blend;
}

int AudioMixer::activeVoices() {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_)
        n += v.active && !v.finished;
    return n;
}

void AudioMixer::Update(const AudioSystem& system, Vector3 ear, Vector3 right) {
    const float master = system.volume;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        v.seen = false;
    for (AudioSource* s : system.sources()) {
        if (!s->isPlaying() || !s->clip || s->clip->samples.empty()) continue;
        Voice* voice = nullptr;
        for (Voice& v : voices_)
            if (v.active && v.source == s && v.playCount == s->playCount() && v.clip == s->clip) {
                voice = &v;
                break;
            }
        if (!voice) {
            for (Voice& v : voices_)
                if (!v.active) {
                    voice = &v;
                    break;
                }
            if (!voice) continue; // every voice busy: this one stays unheard
            voice->active = true;
            voice->finished = false;
            voice->source = s;
            voice->playCount = s->playCount();
            voice->clip = s->clip;
            voice->position = static_cast<double>(s->time()) * s->clip->sampleRate;
        }
        voice->seen = true;
        voice->loop = s->loop;
        // A 22050 Hz clip at pitch 1 into 44100 Hz output steps half a sample per frame. Negative
        // pitch is held at 0, so the voice stands still.
        voice->step = static_cast<double>(std::max(s->pitch, 0.f)) * s->clip->sampleRate / rate_;
        float gain = std::clamp(s->volume, 0.f, 1.f) * master;
        float pan = 0.f;
        if (s->spatialBlend > 0.f) {
            const Vector3 offset = s->transform()->position() - ear;
            const float distance = glm::length(offset);
            gain *= Falloff(distance, s->minDistance, s->maxDistance, s->spatialBlend);
            // A source right at the ear has no direction, so it stays centred and the division by
            // zero is avoided.
            if (distance > 1e-3f) pan = glm::dot(offset / distance, right) * std::clamp(s->spatialBlend, 0.f, 1.f);
        }
        // Equal-power pan, unity gain in the middle.
        const float angle = (pan + 1.f) * 0.25f * 3.14159265f;
        // In the middle the angle is 45 degrees and both gains come to 1; hard right gives 0 and
        // about 1.41.
        voice->gainLeft = gain * std::cos(angle) * 1.41421356f;
        voice->gainRight = gain * std::sin(angle) * 1.41421356f;
    }
    // A finished one-shot stays in the table while its source still plays; freeing it earlier
    // would let the next pass start it again.
    for (Voice& v : voices_)
        if (v.active && !v.seen) {
            v.active = false;
            v.clip.reset();
            v.source = nullptr;
        }
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
    std::lock_guard lock(mutex_);
    const int total = std::max(frames, 0);
    frames = std::min(total, static_cast<int>(scratch_.size() / 2)); // never allocate here
    // With room for 8192 frames, a request for 10000 gets silence in its last 1808.
    std::fill(out + frames * 2, out + total * 2, std::int16_t{0});
    std::fill_n(scratch_.begin(), static_cast<std::size_t>(frames) * 2, 0.f);
    for (Voice& v : voices_) {
        if (!v.active || v.finished || !v.clip) continue;
        const auto& samples = v.clip->samples;
        const double size = static_cast<double>(samples.size());
        for (int i = 0; i < frames; ++i) {
            if (v.position >= size) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The remainder keeps the fraction past the end, so loops do not drift.
                v.position = std::fmod(v.position, size);
            }
            const auto at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const float a = samples[at];
            // The last sample blends towards the first when looping, which avoids a step at the
            // seam, and towards silence otherwise.
            const float b = at + 1 < samples.size() ? samples[at + 1] : (v.loop ? samples[0] : 0.f);
            const float s = (a + (b - a) * frac) / 32768.f;
            scratch_[static_cast<std::size_t>(i) * 2] += s * v.gainLeft;
            scratch_[static_cast<std::size_t>(i) * 2 + 1] += s * v.gainRight;
            v.position += v.step;
        }
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(scratch_[static_cast<std::size_t>(i)], -1.f, 1.f) * 32767.f);
}

} // namespace engine
