/*
 * Tracks which sources are playing and how far into their clips they are. Play registers a source
 * with the audio system, whose OnRender moves it on each frame and stops it at the end.
 */
#include "engine/audio/audio_source.h"

#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

static AudioSystem& Audio() { return Engine::Current().Service<AudioSystem>(); }

void AudioSource::Play() {
    if (playing_ || !clip) return;
    playing_ = true;
    position_ = 0.f;
    ++playCount_;
    Audio().Add(*this);
}

void AudioSource::Stop() {
    // The source stays listed until it is destroyed, so OnRender can call this while walking the
    // list without changing it.
    playing_ = false;
    position_ = 0.f;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    if (auto* audio = Engine::Current().FindService<AudioSystem>()) audio->Remove(*this);
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

void AudioSystem::OnRender() {
    const float dt = Engine::Current().time().unscaledDeltaTime;
    for (AudioSource* s : sources_) {
        if (!s->playing_ || !s->clip) continue;
        s->position_ += dt * s->pitch;
        const float length = s->clip->length();
        if (s->position_ < length) continue;
        // At 2.5 seconds into a 2 second loop, playback goes on from 0.5. An empty clip stops even
        // when looping, as the remainder by zero is not a number.
        if (s->loop && length > 0.f)
            s->position_ = std::fmod(s->position_, length);
        else
            s->Stop();
    }
}

namespace AudioListener {
void SetVolume(float v) { Audio().volume = std::clamp(v, 0.f, 1.f); }
float volume() { return Audio().volume; }
} // namespace AudioListener

} // namespace engine
