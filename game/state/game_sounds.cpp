/*
 * Synthesises the game's sounds from notes and noise. Each clip is built on the first request and
 * kept in a function static, so later calls share it.
 */
#include "game/state/game_sounds.h"

#include <cmath>

namespace game::GameSounds {

using engine::ToneWriter;
using Wave = ToneWriter::Wave;

namespace {
// Equal temperament: 12 steps double the pitch, so 12 gives 880 and -24 gives 110.
float Hz(int semitonesFromA4) { return 440.f * std::pow(2.f, semitonesFromA4 / 12.f); }

// A loop of bars: a bass note and an arpeggio over it per bar.
engine::AudioClipPtr Loop(const char* name, const int (&roots)[4], float barSeconds, Wave lead) {
    ToneWriter w(name);
    const int arpeggio[] = {0, 4, 7, 12, 7, 4, 0, 7};
    float t = 0.f;
    for (int root : roots) {
        // The bass lasts the whole bar, two octaves below the root, and the eight lead notes are
        // mixed over it. Four bars of 2 seconds make an 8 second loop.
        w.MixNote(t, Hz(root - 24), barSeconds, 0.25f, Wave::Triangle);
        for (int i = 0; i < 8; ++i)
            w.MixNote(t + i * barSeconds / 8, Hz(root + arpeggio[i]), barSeconds / 8, 0.12f, lead);
        t += barSeconds;
    }
    return w.Build();
}
} // namespace

engine::AudioClipPtr MenuMusic() {
    static const engine::AudioClipPtr clip = Loop("MenuMusic", {0, -4, -7, -2}, 2.f, Wave::Sine);
    return clip;
}

engine::AudioClipPtr ButtonClick() {
    static const engine::AudioClipPtr clip =
        ToneWriter("Click").Noise(0.03f, 0.6f, 7).Note(1800.f, 0.03f, 0.3f).Build();
    return clip;
}

engine::AudioClipPtr InGameMusic() {
    static const engine::AudioClipPtr clip = Loop("InGameMusic", {-5, -5, -2, 0}, 1.6f, Wave::Square);
    return clip;
}

} // namespace game::GameSounds
