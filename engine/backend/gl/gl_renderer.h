#pragma once
// GlRenderer: the service that draws every frame with OpenGL 3.3 core (through libepoxy) — the 3D
// pass, the particles, then the interface pass — into a surface the platform backend opened, and writes
// screenshots. It knows no window system: the surface and the text rasterizer come from outside.
#include "engine/backend/gl/page_snapshot.h"
#include "engine/backend/gl/render_stats.h"
#include "engine/core/internal/subsystem.h"
#include "engine/graphics/internal/graphics_scene.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/texture.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct __GLsync;

namespace engine {

class AntiAliasPass;
class ParticlePass;
class RetainedPicture;
class RenderSurface;
class ScenePass;
class TextRasterizer;
class UiPass;

class GlRenderer : public Subsystem {
public:
    // Starts the passes on `surface`, whose GL context is current. nullptr with a one-line reason when
    // the driver offers less than OpenGL 3.3 or a pass does not start. Both arguments outlive the renderer.
    static std::unique_ptr<GlRenderer> Create(RenderSurface& surface, TextRasterizer& fonts, std::string& whyNot);
    ~GlRenderer() override;

    // Step 11: shows the frame drawn last time and draws this one (shown one frame later, so the
    // software rasterizer works while the next frame's logic runs).
    void OnRender() override;
    // Draws the current frame again and writes it to `png`; false (logged) when it cannot be written.
    bool SaveScreenshot(const std::filesystem::path& png);
    // Waits for the display's refresh on each swap (on by default); benchmarks turn it off.
    void SetVSync(bool on);
    // Set when presenting was seen to leave the presented picture in the back buffer: pages then
    // redraw what changed right there instead of in an offscreen copy of the whole picture.
    void SetBackBufferKept(bool kept) { backBufferKept_ = kept; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    // Frames left on screen because they would have drawn exactly what it already shows.
    // (Frames that redrew only part of a page count as drawn.)
    std::uint64_t framesKept() const { return framesKept_; }
    const ScenePassStats& sceneStats() const;
    const UiPassStats& uiStats() const;
    // Particles drawn in the last frame.
    int particlesDrawn() const;
    // The mip levels the GPU holds for `texture` once it has been drawn (0 before).
    int TextureMipLevels(const TexturePtr& texture);
    // Whether `texture` blends between its mip levels (trilinear) once it has been drawn.
    bool TextureBlendsMipLevels(const TexturePtr& texture);
    // The edge smoothing the last frame used (off when the driver refused the asked-for one).
    AntiAliasing antiAliasingUsed() const;

    GlRenderer(RenderSurface& surface, TextRasterizer& fonts); // use Create

private:
    // Draws the whole frame into the window's back buffer: the 3D picture and, unless
    // `deferFinish` and it is smoothed, its smoothing and the interface; a deferred rest is drawn
    // by FinishFrame before the next present.
    // `culled`: CullScene already ran for this frame (and the shadow map may be drawn).
    void DrawFrame(bool deferFinish, bool culled);
    // The passes into the bound framebuffer at width × height (the finish deferred likewise).
    void DrawPasses(int width, int height, bool deferFinish, bool culled);
    // Picks what this frame's camera and sun see, ahead of drawing it.
    void CullScene(int width, int height);
    void FinishFrame();
    // A frame with no 3D camera (a page): redraws into the kept picture only what changed since the
    // last one and copies it to the window; false when nothing changed and the window still shows
    // it. The whole picture is drawn again at least every kWholeAtLeast frames.
    bool DrawPageFrame();
    static constexpr int kWholeAtLeast = 60;
    RenderSurface& surface_;
    std::unique_ptr<ScenePass> scene_;
    std::unique_ptr<UiPass> ui_;
    std::unique_ptr<ParticlePass> particles_;
    std::unique_ptr<AntiAliasPass> antiAlias_;
    GraphicsScene empty_; // drawn when the game has no renderers yet
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesKept_ = 0;
    std::unique_ptr<RetainedPicture> page_;
    std::array<PageSnapshot, 2> snapshots_; // the page now and as last drawn
    bool pageShown_ = false;                // the window shows the kept page picture
    bool backBufferKept_ = false;
    int directWidth_ = 0, directHeight_ = 0; // size of the page last drawn straight to the window
    int sinceWhole_ = 0;                     // page frames since the whole picture was drawn
    bool swapPending_ = false;               // a drawn frame waits to be shown at the start of the next
    bool finishPending_ = false;             // and its smoothing and interface wait to be drawn
    std::array<__GLsync*, 2> fences_{};      // GLsync of the last frames drawn
};

} // namespace engine
