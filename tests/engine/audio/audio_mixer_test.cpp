// The mixer rendered offline, without a device: a source comes out at its volume and pan, a
// one-shot runs out into silence, and sums beyond full scale are clamped rather than wrapped.
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_test.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using namespace engine;

namespace {

class Mixer : public testing_support::EngineTest {
protected:
    AudioSource* Play(float hz, float seconds, float volume, bool loop) {
        auto* s = GameObject::Create("src")->AddComponent<AudioSource>();
        s->clip = ToneWriter("t").Note(hz, seconds).Build();
        s->loop = loop;
        s->volume = volume;
        s->Play();
        return s;
    }
    // Peak of each channel over `frames` frames rendered now.
    std::vector<std::int16_t> Render(AudioMixer& mixer, int frames) {
        mixer.Update(engine->Service<AudioSystem>(), Vector3(0.f), Vector3(1.f, 0.f, 0.f));
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 1);
        mixer.Mix(out.data(), frames);
        return out;
    }
    static int Peak(const std::vector<std::int16_t>& out, int channel) {
        int peak = 0;
        for (std::size_t i = static_cast<std::size_t>(channel); i < out.size(); i += 2)
            peak = std::max(peak, std::abs(static_cast<int>(out[i])));
        return peak;
    }
};

TEST_F(Mixer, ASourceSoundsAtItsVolumeAndPanAndAOneShotRunsOut) {
    AudioMixer mixer(22050, 4096);
    auto* tone = Play(440.f, 0.1f, 0.5f, false);
    const int clipPeak = *std::max_element(tone->clip->samples.begin(), tone->clip->samples.end());
    const auto first = Render(mixer, 1024);
    // Flat source: both channels at the volume times the clip's own peak.
    EXPECT_NEAR(Peak(first, 0), clipPeak * 0.5f, clipPeak * 0.05f);
    EXPECT_NEAR(Peak(first, 1), clipPeak * 0.5f, clipPeak * 0.05f);
    // Fully spatial, to the listener's right: the left channel goes quiet.
    tone->spatialBlend = 1.f;
    tone->maxDistance = 100.f;
    tone->transform()->SetPosition(Vector3(10.f, 0.f, 0.f));
    const auto panned = Render(mixer, 512);
    EXPECT_LT(Peak(panned, 0), Peak(panned, 1) / 10) << "expected the sound on the right";
    // 0.1 s of clip at 22050 Hz is 2205 frames; after them only silence follows.
    Render(mixer, 1024);
    const auto after = Render(mixer, 1024);
    EXPECT_EQ(Peak(after, 0) + Peak(after, 1), 0) << "expected the one-shot to have run out";
    EXPECT_EQ(mixer.activeVoices(), 0);
}

TEST_F(Mixer, LoudSumsAreClampedAtFullScaleAndLongRequestsPadWithSilence) {
    AudioMixer mixer(22050, 256);
    for (int i = 0; i < 6; ++i)
        Play(220.f, 1.f, 1.f, true);
    const auto out = Render(mixer, 512);
    int peak = 0;
    bool wrapped = false;
    for (std::size_t i = 0; i + 2 < 256 * 2; i += 2) {
        peak = std::max(peak, std::abs(static_cast<int>(out[i])));
        // Wrap-around would jump from near full scale of one sign straight to the other.
        wrapped |= std::abs(static_cast<int>(out[i + 2]) - static_cast<int>(out[i])) > 40000;
    }
    EXPECT_EQ(peak, 32767) << "expected six full-volume tones to reach full scale";
    EXPECT_FALSE(wrapped) << "expected clamping, found the sum wrapping around";
    // The frames past the mixer's buffer are silence, never stale memory.
    for (std::size_t i = 256 * 2; i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << "at sample " << i;
}

} // namespace
