#pragma once
// SDL_mixer opened at run time rather than linked: it pulls in some seventy shared libraries
// (decoders, synthesizers, sound servers) that the dynamic linker would otherwise load and bind
// before the game's first line runs, while the player waits for the first picture. The audio
// device's worker opens it instead, off the way to the first frame.

#include <SDL_mixer.h>

namespace engine {

// The few SDL_mixer calls the audio backend makes, typed by SDL_mixer's own declarations.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_HookMusic) HookMusic = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
};

// Opens SDL_mixer once per run (thread-safe) and returns its calls; nullptr, with the reason in
// `whyNot`, when the library or one of its calls is missing.
const MixerLibrary* OpenMixerLibrary(const char*& whyNot);

} // namespace engine
