#include "engine/backend/sdl/sdl_window.h"

#include "engine/backend/sdl/display_warmup.h"
#include "engine/backend/sdl/first_picture_painter.h"
#include "engine/base/log.h"
#include "engine/graphics/first_picture.h"

#include <SDL.h>

#include <functional>
#include <optional>
#include <utility>

namespace engine {

namespace {

// A depth buffer no display offers. Loading the GL library makes SDL read the display's GLX
// extensions, and for that it first makes a throwaway window and context of the asked-for format
// (starting the driver's renderer just to stop it again), though the extensions need no context.
// Asked for a format no display has, it reads them straight away; the window's own format is asked
// for after, so the run makes one context, not two.
constexpr int kNoDisplaysDepth = 4096;

// The picture to show as the window opens: the one composed ahead, or composed now, for the size
// the window has.
std::optional<ComposedFirstPicture> FirstPictureFor(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    std::optional<ComposedFirstPicture> composed = TakeComposedFirstPicture();
    if (composed && (composed->width != width || composed->height != height))
        composed = ComposeFirstPicture(std::move(composed->picture), width, height);
    if (!composed)
        if (std::function<FirstPicture()> painter = TakeFirstPicture())
            composed = ComposeFirstPicture(painter(), width, height);
    return composed;
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(int width, int height, std::string& whyNot) {
    auto w = std::make_unique<SdlWindow>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = std::string("SDL could not open the display: ") + SDL_GetError();
        return nullptr;
    }
    w->videoStarted_ = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kNoDisplaysDepth);
    // A library that does not load is reported by the window below, as SDL words it.
    w->glLoaded_ = SDL_GL_LoadLibrary(nullptr) == 0;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->window_ = SDL_CreateWindow("Hero Drive", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        whyNot = std::string("SDL could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    // The game's title goes up at once; the context, the renderer and its first frame follow.
    if (std::optional<ComposedFirstPicture> picture = FirstPictureFor(w->window_))
        ShowFirstPicture(w->window_, *picture);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        whyNot = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
    SDL_GL_SetSwapInterval(1);
    return w;
}

SdlWindow::~SdlWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (glLoaded_) SDL_GL_UnloadLibrary();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::SetVSync(bool on) { SDL_GL_SetSwapInterval(on ? 1 : 0); }

// Reading clears the flag, so several events between two calls are reported once.
bool SdlWindow::TakePictureLost() {
    const bool lost = pictureLost_;
    pictureLost_ = false;
    return lost;
}

void SdlWindow::NoteWindowEvent(std::uint8_t event) {
    switch (event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        pictureLost_ = true;
        break;
    default:
        break;
    }
}

double SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    // SDL gives a rate of 0 when it is unspecified, so that counts as no answer and the current
    // mode of the window's display is asked instead.
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 0.0;
}

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

void SdlWindow::ToggleFullscreen() {
    // The flag is flipped first because the call below uses the new value; a refusal flips it back
    // so that fullscreen() still matches the window.
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log("render", std::string("full screen refused: ") + SDL_GetError());
        fullscreen_ = !fullscreen_;
    }
}

} // namespace engine
