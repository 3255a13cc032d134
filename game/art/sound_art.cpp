#include "game/art/sound_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace game::art {

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.2831853f;

engine::AudioClipPtr ToClip(const char* name, const std::vector<float>& buffer) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->samples.resize(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i)
        clip->samples[i] = static_cast<std::int16_t>(std::clamp(buffer[i], -1.f, 1.f) * 32767.f);
    return clip;
}

// A fixed noise table, so loops made from it repeat exactly.
float NoiseAt(std::uint32_t i) {
    i ^= i >> 16;
    i *= 0x7feb352dU;
    i ^= i >> 15;
    i *= 0x846ca68bU;
    i ^= i >> 16;
    return static_cast<float>(i & 0xffffU) / 32767.5f - 1.f;
}

// Adds a note with a soft attack and an exponential decay; the buffer's end cuts it off.
void AddNote(std::vector<float>& out, float at, float hz, float seconds, float volume, int harmonics, float decay) {
    const auto start = static_cast<std::size_t>(at * kRate);
    const auto length = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(t / 0.01f, 1.f);
        const float release = std::min(static_cast<float>(length - i) / (0.02f * kRate), 1.f);
        float s = 0.f;
        for (int h = 1; h <= harmonics; ++h)
            s += std::sin(kTwoPi * hz * h * t) / static_cast<float>(h * h);
        out[start + i] += s * volume * attack * release * std::exp(-t * decay);
    }
}

} // namespace

engine::AudioClipPtr EngineSound() {
    static engine::AudioClipPtr clip = [] {
        // Half a second holding a whole number of firing cycles (20 at 40 Hz) loops without a seam.
        const int n = kRate / 2;
        const float f = 40.f;
        std::vector<float> b(static_cast<std::size_t>(n));
        float rumble = 0.f;
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float phase = std::fmod(f * t, 1.f);
            // Each firing: a sharp pulse that rings down, over a low fundamental.
            const float pulse = std::exp(-phase * 9.f);
            float s = 0.35f * std::sin(kTwoPi * f * t) + 0.2f * std::sin(kTwoPi * 2.f * f * t + 0.5f) +
                      0.12f * std::sin(kTwoPi * 3.f * f * t + 1.f) + 0.08f * std::sin(kTwoPi * 5.f * f * t);
            rumble += (NoiseAt(static_cast<std::uint32_t>(i)) - rumble) * 0.08f;
            s = s * (0.55f + 0.45f * pulse) + rumble * 0.25f * pulse;
            b[static_cast<std::size_t>(i)] = s * 0.8f;
        }
        return ToClip("Engine", b);
    }();
    return clip;
}

engine::AudioClipPtr SirenSound() {
    static engine::AudioClipPtr clip = [] {
        // Two tones of half a second each, both whole numbers of cycles long.
        const int half = kRate / 2;
        std::vector<float> b(static_cast<std::size_t>(half * 2));
        for (int i = 0; i < half * 2; ++i) {
            const float hz = i < half ? 700.f : 950.f;
            const float t = static_cast<float>(i % half) / kRate;
            const float s = std::sin(kTwoPi * hz * t) + 0.3f * std::sin(kTwoPi * 3.f * hz * t);
            const float edge =
                std::min({1.f, static_cast<float>(i % half) / 80.f, static_cast<float>(half - i % half) / 80.f});
            b[static_cast<std::size_t>(i)] = s * 0.4f * edge;
        }
        return ToClip("Siren", b);
    }();
    return clip;
}

engine::AudioClipPtr MusicLoop(MusicKind kind) {
    auto make = [](MusicKind k) {
        const bool drive = k == MusicKind::Drive;
        const float beat = drive ? 60.f / 140.f : 60.f / 110.f;
        const int bars = 4;
        const float length = beat * 4.f * bars;
        std::vector<float> b(static_cast<std::size_t>(length * kRate));
        // Roots of the chords, bar by bar; the chord is root, third and fifth.
        const float menuRoots[] = {261.63f, 220.f, 174.61f, 196.f};  // C  Am F  G
        const float driveRoots[] = {220.f, 174.61f, 261.63f, 196.f}; // Am F  C  G
        const bool minor[] = {!drive ? false : true, !drive ? true : false, false, false};
        for (int bar = 0; bar < bars; ++bar) {
            const float root = drive ? driveRoots[bar] : menuRoots[bar];
            const float third = root * (minor[bar] ? 1.1892f : 1.2599f), fifth = root * 1.4983f;
            const float t0 = bar * 4.f * beat;
            for (float hz : {root, third, fifth})
                AddNote(b, t0, hz, beat * 4.f - 0.03f, 0.07f, 2, 0.4f);
            for (int q = 0; q < 4; ++q) {
                AddNote(b, t0 + q * beat, root / 2.f, beat * 0.9f, 0.22f, 3, 3.f); // bass on every beat
                if (drive) AddNote(b, t0 + q * beat, 55.f, 0.12f, 0.35f, 1, 25.f); // kick
            }
            // An arpeggio in eighths over the chord.
            const float arp[] = {root * 2.f, third * 2.f, fifth * 2.f, third * 2.f};
            for (int e = 0; e < 8; ++e)
                AddNote(b, t0 + e * beat * 0.5f, arp[e % 4], beat * 0.45f, drive ? 0.06f : 0.05f, drive ? 4 : 2, 6.f);
        }
        return ToClip(drive ? "DriveMusic" : "MenuMusic", b);
    };
    static engine::AudioClipPtr menu = make(MusicKind::Menu);
    static engine::AudioClipPtr driveClip = make(MusicKind::Drive);
    return kind == MusicKind::Drive ? driveClip : menu;
}

engine::AudioClipPtr ClickSound() {
    static engine::AudioClipPtr clip = [] {
        std::vector<float> b(static_cast<std::size_t>(0.06f * kRate));
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            b[i] = (0.5f * std::sin(kTwoPi * 1800.f * t) + 0.3f * NoiseAt(static_cast<std::uint32_t>(i) + 7u)) *
                   std::exp(-t * 90.f);
        }
        return ToClip("Click", b);
    }();
    return clip;
}

engine::AudioClipPtr CoinSound() {
    static engine::AudioClipPtr clip = [] {
        std::vector<float> b(static_cast<std::size_t>(0.35f * kRate));
        AddNote(b, 0.f, 987.77f, 0.08f, 0.35f, 5, 4.f);
        AddNote(b, 0.07f, 1318.51f, 0.27f, 0.35f, 5, 8.f);
        return ToClip("Coin", b);
    }();
    return clip;
}

engine::AudioClipPtr CrashSound() {
    static engine::AudioClipPtr clip = [] {
        std::vector<float> b(static_cast<std::size_t>(0.7f * kRate));
        float low = 0.f;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            low += (NoiseAt(static_cast<std::uint32_t>(i) + 99u) - low) * 0.2f;
            b[i] = (0.6f * low + 0.25f * NoiseAt(static_cast<std::uint32_t>(i) + 5u)) * std::exp(-t * 6.f) +
                   0.5f * std::sin(kTwoPi * 60.f * t) * std::exp(-t * 12.f);
        }
        return ToClip("Crash", b);
    }();
    return clip;
}

engine::AudioClipPtr CheckpointSound() {
    static engine::AudioClipPtr clip = [] {
        std::vector<float> b(static_cast<std::size_t>(0.45f * kRate));
        AddNote(b, 0.f, 783.99f, 0.12f, 0.3f, 4, 6.f);   // G5
        AddNote(b, 0.1f, 1174.66f, 0.35f, 0.3f, 4, 7.f); // D6
        return ToClip("Checkpoint", b);
    }();
    return clip;
}

engine::AudioClipPtr FinishSound() {
    static engine::AudioClipPtr clip = [] {
        std::vector<float> b(static_cast<std::size_t>(1.3f * kRate));
        const float notes[] = {523.25f, 659.25f, 783.99f}; // C5 E5 G5, then the octave held
        for (int i = 0; i < 3; ++i)
            AddNote(b, 0.13f * static_cast<float>(i), notes[i], 0.16f, 0.28f, 5, 5.f);
        AddNote(b, 0.39f, 1046.5f, 0.9f, 0.3f, 5, 2.5f);
        AddNote(b, 0.39f, 783.99f, 0.9f, 0.18f, 3, 2.5f);
        return ToClip("Finish", b);
    }();
    return clip;
}

engine::AudioClipPtr TyreSquealSound() {
    static engine::AudioClipPtr clip = [] {
        // Half a second: every partial below makes whole cycles in it (multiples of 2 Hz) and the
        // waver makes three, so the loop joins without a click.
        const int n = kRate / 2;
        const float seconds = static_cast<float>(n) / kRate;
        constexpr float kWaverHz = 6.f, kWaverDepth = 60.f;
        std::vector<float> b(static_cast<std::size_t>(n));
        // The hiss: noise through a one-pole high-pass, run over the loop twice so its end state
        // meets its start.
        float low = 0.f;
        for (int pass = 0; pass < 2; ++pass)
            for (int i = 0; i < n; ++i) {
                const float noise = NoiseAt(static_cast<std::uint32_t>(i) + 777u);
                low += (noise - low) * 0.35f;
                if (pass == 1) b[static_cast<std::size_t>(i)] = 0.18f * (noise - low);
            }
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kRate;
            // Frequency modulation as a phase offset, zero at both ends of the loop.
            const float waver = kWaverDepth / (kTwoPi * kWaverHz) * std::sin(kTwoPi * kWaverHz * t);
            float s = 0.f;
            for (const auto& [hz, level] :
                 {std::pair{1100.f, 0.32f}, std::pair{1650.f, 0.14f}, std::pair{2310.f, 0.07f}})
                s += level * std::sin(kTwoPi * (hz * t + waver * hz / 1100.f));
            // A slow swell (one per loop) so the screech is not a flat tone.
            const float swell = 0.8f + 0.2f * std::sin(kTwoPi * t / seconds);
            b[static_cast<std::size_t>(i)] += s * swell;
        }
        return ToClip("TyreSqueal", b);
    }();
    return clip;
}

} // namespace game::art
