#pragma once
// SdlWindow: the game window (SDL2) with its OpenGL 3.3 core context, the surface the renderer
// draws into. Owned by the engine as a service so it outlives the renderer installed after it.
#include "engine/backend/gl/render_surface.h"
#include "engine/core/internal/subsystem.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlWindow : public Subsystem, public RenderSurface {
public:
    // Opens a resizable window of width × height and makes its GL context current. nullptr with a
    // one-line reason when SDL's video, the window or a 3.3 core context cannot be had.
    static std::unique_ptr<SdlWindow> Create(int width, int height, std::string& whyNot);
    ~SdlWindow() override;

    void DrawableSize(int& width, int& height) const override;
    void Present() override;
    void SetVSync(bool on) override;
    bool TakePictureLost() override;
    // Called with each SDL window event: those after which the window's picture is gone.
    void NoteWindowEvent(std::uint8_t event);
    // The refresh rate of the display the window is on, 0 when the display does not say.
    double RefreshRate() const;
    // Window size in screen points (input coordinates).
    void WindowSize(int& width, int& height) const;
    // Switches between a window and the desktop's full screen (F11, Alt+Enter).
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    SDL_Window* window() const { return window_; }

    SdlWindow() = default; // use Create

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool videoStarted_ = false;
    bool glLoaded_ = false; // the GL library reference taken before the window
    bool fullscreen_ = false;
    bool pictureLost_ = false;
};

} // namespace engine
