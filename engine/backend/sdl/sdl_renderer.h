#pragma once
// SdlRenderer: the game window (SDL2, OpenGL 3.3 core through libepoxy) and the service that
// draws every frame — the 3D pass, then the interface pass — and swaps.
#include "engine/backend/sdl/render_stats.h"
#include "engine/core/internal/subsystem.h"
#include "engine/graphics/internal/graphics_scene.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct __GLsync;

namespace engine {

class ScenePass;
class UiPass;

class SdlRenderer : public Subsystem {
public:
    // Opens a resizable window of width × height and its GL context. nullptr with a one-line reason
    // when SDL's video, the window or a 3.3 core context cannot be had.
    static std::unique_ptr<SdlRenderer> Create(int width, int height, std::string& whyNot);
    ~SdlRenderer() override;

    // Step 11: shows the frame drawn last time and draws this one (shown one frame later, so the
    // software rasterizer works while the next frame's logic runs).
    void OnRender() override;
    // Draws the current frame again and writes it to `png`; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& png);
    // Waits for the display's refresh on each swap (on by default); benchmarks turn it off.
    void SetVSync(bool on);
    // Switches between a window and the desktop's full screen (F11, Alt+Enter).
    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }
    // Window size in screen points (input coordinates) and in drawable pixels.
    void WindowSize(int& width, int& height) const;
    void DrawableSize(int& width, int& height) const;
    SDL_Window* window() const { return window_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    const ScenePassStats& sceneStats() const;
    const UiPassStats& uiStats() const;

    SdlRenderer(); // use Create

private:
    void DrawFrame();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr; // SDL_GLContext
    bool videoStarted_ = false;
    bool fullscreen_ = false;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    GraphicsScene empty_; // drawn when the game has no renderers yet
    std::uint64_t framesDrawn_ = 0;
    bool swapPending_ = false;          // a drawn frame waits to be shown at the start of the next
    std::array<__GLsync*, 2> fences_{}; // GLsync of the last frames drawn
};

} // namespace engine
