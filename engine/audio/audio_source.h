#pragma once
// AudioSource: plays a clip from its object's position. Playback runs in real time (a paused
// game's music keeps playing); a non-looping source stops when its clip has run out.
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/internal/subsystem.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false; // starts playing whenever it is enabled
    float volume = 1.f;       // 0 … 1
    float pitch = 1.f;
    float spatialBlend = 0.f; // 0 = flat, 1 = falls off with distance between min and max
    float dopplerLevel = 1.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;

    // Starts the clip from its beginning; a source that is already playing is left as it is.
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the clip.
    float time() const { return position_; }
    // Increments each time the source (re)starts, so a mixer can tell a new play from a continued one.
    unsigned playCount() const { return playCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    float position_ = 0.f;
    unsigned playCount_ = 0;
};

// The engine's list of sources and the one global volume. The headless backend only advances
// playback positions; the window backend mixes from the same list.
class AudioSystem : public Subsystem {
public:
    const std::vector<AudioSource*>& sources() const { return sources_; }
    float volume = 1.f;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void OnRender() override; // advances playing sources by the frame's real time

private:
    std::vector<AudioSource*> sources_; // not owned; sources remove themselves when destroyed
};

namespace AudioListener {
// The one global volume, clamped to 0 … 1 (0 mutes; sources go on playing silently).
void SetVolume(float volume);
float volume();
} // namespace AudioListener

} // namespace engine
