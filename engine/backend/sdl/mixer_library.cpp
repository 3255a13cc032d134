/*
 * Loads SDL_mixer by name and fills one table of its calls, shared by every caller. The first call
 * does the work while others arriving meanwhile wait in call_once; its outcome is kept, so a
 * failed load is not tried again.
 */
#include "engine/backend/sdl/mixer_library.h"

#include <SDL.h>

#include <mutex>
#include <string>

namespace engine {

namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Call> bool Bind(void* library, const char* name, Call& call) {
    call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
    return call != nullptr;
}

} // namespace

const MixerLibrary* OpenMixerLibrary(const char*& whyNot) {
    static MixerLibrary calls;
    static const char* failure = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        // Kept open for the whole run: the device's thread calls into it until the end.
        void* library = SDL_LoadObject(kLibraryName);
        // Static, since `failure` and the callers' whyNot point into its text.
        static std::string reason;
        if (!library) {
            reason = std::string("SDL_mixer (") + kLibraryName + ") could not be loaded: " + SDL_GetError();
            failure = reason.c_str();
            return;
        }
        // The chain stops at the first missing call, so SDL_GetError below still speaks of that
        // one.
        const bool bound =
            Bind(library, "Mix_OpenAudio", calls.OpenAudio) && Bind(library, "Mix_QuerySpec", calls.QuerySpec) &&
            Bind(library, "Mix_HookMusic", calls.HookMusic) && Bind(library, "Mix_CloseAudio", calls.CloseAudio);
        if (!bound) {
            reason = std::string(kLibraryName) + " lacks a call the game needs: " + SDL_GetError();
            failure = reason.c_str();
        }
    });
    whyNot = failure;
    return failure ? nullptr : &calls;
}

} // namespace engine
