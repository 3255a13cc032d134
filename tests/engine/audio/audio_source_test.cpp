// Audio sources on the headless backend: playing, running out, looping and the global volume.
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

// Drives audio sources by the test clock and reads back their state and position. MakeSource
// returns a source with a tone clip that is not yet playing; the tests start it, then step with
// Seconds.
class Audio : public testing_support::EngineTest {
protected:
    AudioSource* MakeSource(float seconds, bool loop) {
        auto* s = GameObject::Create("src")->AddComponent<AudioSource>();
        s->clip = ToneWriter("t").Note(440.f, seconds).Build();
        s->loop = loop;
        return s;
    }
};

TEST_F(Audio, PlayOnAPlayingSourceDoesNothing) {
    auto* s = MakeSource(1.f, false);
    s->Play();
    Seconds(0.5f);
    // A restart would put the position back to 0 and raise the play count to 2.
    s->Play();
    EXPECT_EQ(s->playCount(), 1u);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}

TEST_F(Audio, NonLoopingStopsWhenTheClipRunsOutLoopingGoesOn) {
    auto* once = MakeSource(0.5f, false);
    auto* looped = MakeSource(0.5f, true);
    once->Play();
    looped->Play();
    Seconds(0.4f);
    EXPECT_TRUE(once->isPlaying());
    // 0.6 s in all, past the end of the 0.5 s clip.
    Seconds(0.2f);
    EXPECT_FALSE(once->isPlaying());
    Seconds(1.f);
    EXPECT_TRUE(looped->isPlaying());
    // After 1.6 s the looped clip has wrapped three times and stands near 0.1 s.
    EXPECT_LT(looped->time(), 0.5f);
}

TEST_F(Audio, PlaybackRunsInRealTimeWhileTheGameIsPaused) {
    auto* s = MakeSource(2.f, false);
    s->Play();
    Time::SetTimeScale(0.f);
    Seconds(0.5f);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
}

TEST_F(Audio, GlobalVolumeIsClampedToZeroToOne) {
    // Values inside the range pass unchanged; -1 reads back as 0 and 3 as 1.
    const struct { float set, read; } cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {3.f, 1.f}, {0.f, 0.f}};
    for (auto c : cases) {
        AudioListener::SetVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.read) << "set " << c.set;
    }
}

TEST_F(Audio, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
    auto* s = MakeSource(1.f, true);
    s->playOnAwake = true;
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Play is not called in this test, so only playOnAwake can have started the source.
    s->SetEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
}

} // namespace
