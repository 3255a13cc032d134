#include "engine/backend/sdl/sdl_audio.h"

#include "engine/audio/audio_source.h"
#include "engine/backend/sdl/mixer_library.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kChunkFrames = 1024;
}

SdlAudio::SdlAudio() = default;

void SdlAudio::StartOpening() {
    if (started_) return;
    started_ = true;
    opener_ = std::thread([this] { OpenDevice(); });
}

void SdlAudio::OpenDevice() {
    const char* whyNot = nullptr;
    mixerLibrary_ = OpenMixerLibrary(whyNot);
    if (!mixerLibrary_) {
        failure_ = std::string(whyNot) + "; the game stays silent";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("no audio device, the game stays silent: ") + SDL_GetError();
    } else if (mixerLibrary_->OpenAudio(44100, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
        failure_ = std::string("no audio device, the game stays silent: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (!mixerLibrary_->QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels != 2) {
            failure_ = "the audio device runs a format the mixer cannot feed; the game stays silent";
            mixerLibrary_->CloseAudio();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            mixer_ = std::make_unique<AudioMixer>(frequency, kChunkFrames * 8);
            open_ = true;
            mixerLibrary_->HookMusic(&SdlAudio::MixCallback, this);
        }
    }
    opened_.store(true, std::memory_order_release);
}

void SdlAudio::FinishOpening() {
    if (!opener_.joinable()) return;
    opener_.join();
    // Said on the main thread: log listeners need not be thread-safe.
    if (!failure_.empty()) Log("audio", failure_);
}

bool SdlAudio::open() {
    StartOpening();
    FinishOpening();
    return open_;
}

SdlAudio::~SdlAudio() {
    FinishOpening();
    if (!open_) return;
    mixerLibrary_->HookMusic(nullptr, nullptr);
    mixerLibrary_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::OnRender() {
    // The device opens once the first frame is on screen: loading SDL_mixer holds the dynamic
    // linker's lock, which the first frame's GL calls need as they are looked up. Until the
    // device has answered the voices wait; the sources keep their state meanwhile.
    if (!started_) {
        if (++framesBeforeOpening_ >= 2) StartOpening();
        return;
    }
    if (!opened_.load(std::memory_order_acquire)) return;
    FinishOpening();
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
