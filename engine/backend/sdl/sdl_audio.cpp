#include "engine/backend/sdl/sdl_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChunkFrames = 1024;
}

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log("audio", std::string("no audio device, the game stays silent: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        Log("audio", std::string("no audio device, the game stays silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels != 2) {
        Log("audio", "the audio device runs a format the mixer cannot feed; the game stays silent");
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_ = std::make_unique<AudioMixer>(frequency, kChunkFrames * 8);
    open_ = true;
    Mix_HookMusic(&SdlAudio::MixCallback, this);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::OnRender() {
    if (!open_) return;
    AudioSystem* system = Engine::Current().FindService<AudioSystem>();
    if (!system) return;
    // The listener rides on the camera that draws the scene.
    Vector3 ear(0.f), right(1.f, 0.f, 0.f);
    if (Camera* camera = Camera::active()) {
        ear = camera->transform()->position();
        right = camera->transform()->right();
    }
    mixer_->Update(*system, ear, right);
}

void SdlAudio::MixCallback(void* self, std::uint8_t* stream, int length) {
    static_cast<SdlAudio*>(self)->mixer_->Mix(reinterpret_cast<std::int16_t*>(stream), length / 4);
}

} // namespace engine
