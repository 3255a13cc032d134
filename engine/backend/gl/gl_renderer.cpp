#include "engine/backend/gl/gl_renderer.h"

#include "engine/backend/gl/anti_alias_pass.h"
#include "engine/backend/gl/particle_pass.h"
#include "engine/backend/gl/render_surface.h"
#include "engine/backend/gl/retained_picture.h"
#include "engine/backend/gl/scene_pass.h"
#include "engine/backend/gl/ui_pass.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/internal/ui_system.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <vector>

namespace engine {

namespace {
SunState ResolveSun(const RenderSettings& s, GraphicsScene* scene) {
    SunState sun;
    if (scene) {
        // An enabled directional light is the sun; the brightest wins.
        const Light* best = nullptr;
        for (const Light* l : scene->lights())
            if (l->type == LightType::Directional && (!best || l->intensity > best->intensity)) best = l;
        if (best) {
            sun.direction = best->transform()->forward();
            sun.color = Vector3(best->color.r, best->color.g, best->color.b) * best->intensity;
            sun.shadowStrength = best->shadowStrength;
            return sun;
        }
    }
    sun.direction = glm::length(s.sunDirection) > 1e-6f ? glm::normalize(s.sunDirection) : Vector3(0.f, -1.f, 0.f);
    sun.color = Vector3(s.sunColor) * s.sunIntensity;
    sun.shadowStrength = s.shadowStrength;
    return sun;
}
} // namespace

GlRenderer::GlRenderer(RenderSurface& surface, TextRasterizer& fonts)
    : surface_(surface), scene_(std::make_unique<ScenePass>()), ui_(std::make_unique<UiPass>(fonts)),
      particles_(std::make_unique<ParticlePass>()), antiAlias_(std::make_unique<AntiAliasPass>()) {}

const ScenePassStats& GlRenderer::sceneStats() const { return scene_->stats(); }
const UiPassStats& GlRenderer::uiStats() const { return ui_->stats(); }
int GlRenderer::particlesDrawn() const { return particles_->drawnCount(); }
AntiAliasing GlRenderer::antiAliasingUsed() const { return antiAlias_->active(); }
int GlRenderer::TextureMipLevels(const TexturePtr& texture) { return scene_->resources().MipLevels(texture); }
bool GlRenderer::TextureBlendsMipLevels(const TexturePtr& texture) {
    return scene_->resources().BlendsMipLevels(texture);
}

std::unique_ptr<GlRenderer> GlRenderer::Create(RenderSurface& surface, TextRasterizer& fonts, std::string& whyNot) {
    if (epoxy_gl_version() < 33) {
        whyNot = "the OpenGL driver offers less than version 3.3";
        return nullptr;
    }
    auto r = std::make_unique<GlRenderer>(surface, fonts);
    if (!r->scene_->Init(whyNot) || !r->ui_->Init(whyNot) || !r->particles_->Init(whyNot)) {
        whyNot = "the renderer did not start: " + whyNot;
        return nullptr;
    }
    Log("render", std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
                      reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return r;
}

GlRenderer::~GlRenderer() {
    // The fences and the passes' GL objects go while the surface's context is still current.
    for (__GLsync* f : fences_)
        if (f) glDeleteSync(f);
    page_.reset();
    scene_.reset();
    ui_.reset();
    particles_.reset();
    antiAlias_.reset();
}

void GlRenderer::SetVSync(bool on) { surface_.SetVSync(on); }

void GlRenderer::CullScene(int w, int h) {
    Engine& engine = Engine::Current();
    GraphicsScene* scene = engine.FindService<GraphicsScene>();
    RenderSettings& settings = engine.Service<RenderSettings>();
    Camera* camera = scene ? scene->ActiveCamera() : nullptr;
    scene_->Cull(scene ? *scene : empty_, settings, ResolveSun(settings, scene), camera, w, h);
}

void GlRenderer::DrawPasses(int w, int h, bool deferFinish, bool culled) {
    Engine& engine = Engine::Current();
    GraphicsScene* scene = engine.FindService<GraphicsScene>();
    RenderSettings& settings = engine.Service<RenderSettings>();
    Camera* camera = scene ? scene->ActiveCamera() : nullptr;
    if (!culled) CullScene(w, h);
    GLint target = 0; // the window, or the kept page picture
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    // Pages without a 3D view have no edges to smooth.
    antiAlias_->Begin(camera ? settings.imageQuality.antiAliasing : AntiAliasing::Off, static_cast<unsigned>(target), w,
                      h);
    scene_->DrawLit();
    particles_->Draw(scene ? *scene : empty_, camera, w, h);
    if (deferFinish && antiAlias_->active() != AntiAliasing::Off) {
        finishPending_ = true;
        return;
    }
    FinishFrame();
}

void GlRenderer::FinishFrame() {
    finishPending_ = false;
    Engine& engine = Engine::Current();
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    antiAlias_->Finish();
    ui_->Draw(engine.FindService<UiSystem>(), engine.FindService<DeviceService>(), scene_->resources(), w, h);
}

void GlRenderer::DrawFrame(bool deferFinish, bool culled) {
    finishPending_ = false;
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    DrawPasses(w, h, deferFinish, culled);
}

bool GlRenderer::DrawPageFrame() {
    Engine& engine = Engine::Current();
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    PageSnapshot& now = snapshots_[0];
    PageSnapshot& shown = snapshots_[1];
    now.Take(engine.FindService<UiSystem>(), engine.FindService<DeviceService>(),
             engine.Service<RenderSettings>().skyHorizonColor, w, h);
    PixelBox box;
    PageSnapshot::Damage damage = now.Since(shown, box);
    const bool lost = surface_.TakePictureLost();
    bool fresh = false;
    if (backBufferKept_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        fresh = w != directWidth_ || h != directHeight_;
        directWidth_ = w;
        directHeight_ = h;
    } else {
        if (!page_) page_ = std::make_unique<RetainedPicture>();
        if (!page_->Bind(w, h, fresh)) {
            DrawFrame(false, false); // no offscreen buffer from this driver: draw every frame whole
            return true;
        }
    }
    if (fresh || !pageShown_ || ++sinceWhole_ >= kWholeAtLeast) damage = PageSnapshot::Damage::whole;
    // What is drawn becomes the page on screen; an undrawn frame leaves it be (slight moves add up).
    if (damage != PageSnapshot::Damage::none) std::swap(now, shown);
    if (damage == PageSnapshot::Damage::none && !lost) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    if (damage == PageSnapshot::Damage::part) {
        // The clear and the interface stay inside the changed box; the rest is kept as it was.
        glEnable(GL_SCISSOR_TEST);
        glScissor(box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
        ui_->LimitTo(true, box.x0, box.y0, box.x1, box.y1, &shown);
    }
    if (damage != PageSnapshot::Damage::none) DrawPasses(w, h, false, false);
    if (damage == PageSnapshot::Damage::whole) sinceWhole_ = 0;
    ui_->LimitTo(false);
    glDisable(GL_SCISSOR_TEST);
    if (!backBufferKept_) page_->CopyToWindow();
    pageShown_ = true;
    return true;
}

void GlRenderer::OnRender() {
    // The last frame is shown only now: the software rasterizer finished it while this frame's
    // game logic and physics ran, instead of the swap waiting for it right after drawing. A
    // smoothed 3D picture is filtered (and the interface drawn over it) only now too: filtering
    // must wait for the picture, and waiting right after drawing it would stall the game.
    //
    // This frame's culling runs before that, while the rasterizer still works on the last picture,
    // and its shadow map is handed over before the present, so it is rasterized while the present
    // waits anyway and the lit pass that reads it need not wait for it.
    GraphicsScene* scene = Engine::Current().FindService<GraphicsScene>();
    const bool view3d = scene && scene->ActiveCamera();
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    const bool culled = view3d && w > 0 && h > 0;
    if (culled) CullScene(w, h);
    if (swapPending_ && finishPending_) FinishFrame();
    if (culled) scene_->DrawShadows();
    if (swapPending_) surface_.Present();
    swapPending_ = false;
    // A page redraws only what changed in it, and an idle one costs the rasterizer nothing.
    if (!view3d) {
        if (!DrawPageFrame()) {
            ++framesKept_;
            return;
        }
    } else {
        pageShown_ = false;
        DrawFrame(true, culled);
    }
    glFlush(); // start rasterizing now
    swapPending_ = true;
    ++framesDrawn_;
    // Some drivers (the offscreen one) never make a swap wait, so the CPU could queue frame after
    // frame, each holding its orphaned buffers. Wait for the frame before last before going on.
    __GLsync*& slot = fences_[framesDrawn_ % fences_.size()];
    if (slot) {
        glClientWaitSync(static_cast<GLsync>(slot), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(static_cast<GLsync>(slot));
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GlRenderer::SaveScreenshot(const std::filesystem::path& png) {
    DrawFrame(false, false);
    int w = 0, h = 0;
    surface_.DrawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads the bottom row first; PNG wants the top row first.
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&pixels[static_cast<std::size_t>(h - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    if (!stbi_write_png(png.string().c_str(), w, h, 3, flipped.data(), static_cast<int>(row))) {
        Log("render", "could not write the screenshot " + png.string());
        return false;
    }
    return true;
}

} // namespace engine
