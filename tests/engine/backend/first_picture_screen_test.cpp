// The picture a window shows before its renderer is ready: it is on screen once the backend is
// installed, whether it was composed as the window opened or ahead of it (for the window's size,
// or for another), and it lays out canvas units as the renderer does, so the first rendered frame
// of the same page draws over it without a jump. The window it goes into is the renderer's: a
// double-buffered one with its depth buffer.
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/display_warmup.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/first_picture.h"
#include "engine/graphics/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/backend/screen_session.h"
#include "tests/support/engine_test.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

namespace {

using engine::Vector2;
using engine::Vector3;
using testing_support::DisplayKind;
using testing_support::Picture;

// A backdrop and a white box off the centre, as a first picture and as the page that follows it.
constexpr engine::Color32 kBackdrop{40, 60, 160, 255};
// Both are in canvas units measured from the canvas centre with y upward. In a 1920 × 1080 window
// the box centre falls on pixel (1460, 340), counted from the top-left.
const Vector2 kBoxPosition{500.f, 200.f}, kBoxSize{300.f, 200.f};

// The window surface's colour at (x, y) from the top-left, channels 0 … 1.
Vector3 SurfaceAt(SDL_Surface* surface, int x, int y) {
    // Rows are stepped by pitch, in bytes, because a surface row may be padded beyond width times
    // pixel size.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t value = 0;
    // Only the pixel's own bytes are copied into a zeroed value, so narrower formats leave the
    // high bytes clear on a little-endian machine, and the address needs no alignment.
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r / 255.f, g / 255.f, b / 255.f};
}

// How the picture is composed: as the window opens, or on the warm-up's worker ahead of it, for the
// size the window opens at or for another.
enum class Composing { asTheWindowOpens, aheadForTheWindowsSize, aheadForAnotherSize };

const char* ComposingName(Composing c) {
    switch (c) {
    case Composing::asTheWindowOpens:
        return "AsTheWindowOpens";
    case Composing::aheadForTheWindowsSize:
        return "AheadForTheWindowsSize";
    case Composing::aheadForAnotherSize:
        return "AheadForAnotherSize";
    }
    return "";
}

// One display session per window: Xvfb resets itself when its last client leaves, and a window
// opened while it does finds no display.
class FirstPictureTest : public ::testing::TestWithParam<std::tuple<DisplayKind, Composing>> {
protected:
    void SetUp() override {
        engine::SetLogQuiet(true);
        std::string why;
        if (!session.Start(display(), why)) GTEST_SKIP() << "no " << DisplayName(display()) << " display: " << why;
    }
    DisplayKind display() const { return std::get<0>(GetParam()); }
    Composing composing() const { return std::get<1>(GetParam()); }
    // Opens the window as the game does: the warm-up first when the picture is composed ahead.
    bool Open(std::string& why) {
        engine::EngineOptions o;
        o.inMemoryStore = true;
        o.dataDir = dir.path();
        o.backend = engine::BackendKind::sdl;
        if (composing() == Composing::aheadForTheWindowsSize) engine::WarmUpDisplay(o.windowWidth, o.windowHeight);
        if (composing() == Composing::aheadForAnotherSize) engine::WarmUpDisplay(o.windowWidth / 2, o.windowHeight / 3);
        eng = std::make_unique<engine::Engine>(o);
        const bool installed = engine::InstallBackend(*eng, why);
        engine::EndDisplayWarmUp();
        return installed;
    }
    void TearDown() override {
        engine::SetFirstPicture(nullptr);
        eng.reset();
        session.Stop();
    }
    // The window surface holds the picture (the box over the backdrop), and the renderer's first
    // frame of the same page shows the same colours at the same pixels.
    void ExpectThePictureAndThenTheSamePageRendered() {
        SDL_Window* window = eng->FindService<engine::SdlWindow>()->window();
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(surface, nullptr);
        ASSERT_TRUE(SDL_LockSurface(surface) == 0);
        const int w = surface->w, h = surface->h;
        // The box's centre and its edges in pixels, from the canvas fit the renderer uses.
        const float scale = std::min(w / 1920.f, h / 1080.f);
        const int cx = static_cast<int>(w * 0.5f + kBoxPosition.x * scale);
        const int cy = static_cast<int>(h * 0.5f - kBoxPosition.y * scale);
        const int halfW = static_cast<int>(kBoxSize.x * scale * 0.5f),
                  halfH = static_cast<int>(kBoxSize.y * scale * 0.5f);
        const struct {
            int x, y;
            bool inBox;
        } probes[] = {{cx, cy, true},
                      {cx - halfW + 3, cy - halfH + 3, true},
                      {cx + halfW - 3, cy + halfH - 3, true},
                      {cx - halfW - 4, cy, false},
                      {cx + halfW + 4, cy, false},
                      {cx, cy - halfH - 4, false},
                      {w / 2, h / 2, false},
                      {5, 5, false}};
        const Vector3 backdrop = kBackdrop.ToColor();
        Vector3 paintedAt[std::size(probes)];
        for (std::size_t i = 0; i < std::size(probes); ++i) {
            paintedAt[i] = SurfaceAt(surface, probes[i].x, probes[i].y);
            const Vector3 expected = probes[i].inBox ? Vector3(1.f) : backdrop;
            EXPECT_NEAR(paintedAt[i].x, expected.x, 0.03f) << "painted pixel " << probes[i].x << "," << probes[i].y;
            EXPECT_NEAR(paintedAt[i].y, expected.y, 0.03f) << "painted pixel " << probes[i].x << "," << probes[i].y;
            EXPECT_NEAR(paintedAt[i].z, expected.z, 0.03f) << "painted pixel " << probes[i].x << "," << probes[i].y;
        }
        SDL_UnlockSurface(surface);

        // The same page through the renderer: its first frame shows the same colours at the same pixels.
        eng->FindService<engine::GlRenderer>()->SetVSync(false);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* back = engine::GameObject::Create("Backdrop");
        back->transform()->SetParent(canvas->transform(), false);
        back->AddComponent<engine::RectTransform>()->sizeDelta = {1920.f, 1080.f};
        back->AddComponent<engine::Image>()->color = kBackdrop.ToColor();
        auto* box = engine::GameObject::Create("Box");
        box->transform()->SetParent(canvas->transform(), false);
        auto* rect = box->AddComponent<engine::RectTransform>();
        rect->anchoredPosition = kBoxPosition;
        rect->sizeDelta = kBoxSize;
        box->AddComponent<engine::Image>()->color = {1.f, 1.f, 1.f, 1.f};
        eng->Step(1.f / 60.f);
        const auto path = dir.path() / "first.png";
        ASSERT_TRUE(engine::SaveScreenshot(*eng, path));
        Picture rendered;
        ASSERT_TRUE(rendered.Load(path));
        ASSERT_EQ(rendered.width, w);
        ASSERT_EQ(rendered.height, h);
        for (std::size_t i = 0; i < std::size(probes); ++i) {
            const Vector3 r = rendered.At(probes[i].x, probes[i].y);
            EXPECT_NEAR(r.x, paintedAt[i].x, 0.03f) << "rendered pixel " << probes[i].x << "," << probes[i].y;
            EXPECT_NEAR(r.y, paintedAt[i].y, 0.03f) << "rendered pixel " << probes[i].x << "," << probes[i].y;
            EXPECT_NEAR(r.z, paintedAt[i].z, 0.03f) << "rendered pixel " << probes[i].x << "," << probes[i].y;
        }
    }
    testing_support::ScreenSession session;
    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> eng;
};

TEST_P(FirstPictureTest, TheWindowOpensOnThePictureAndTheFirstFrameDrawsTheSamePageOverIt) {
    const engine::TexturePtr white = engine::Texture::FromPixels(4, 4, std::vector<engine::Color32>(16));
    int painted = 0, shown = 0;
    engine::SetFirstPicture([&] {
        ++painted;
        engine::FirstPicture picture;
        picture.backdropTop = picture.backdropBottom = kBackdrop;
        engine::FirstPictureLayer box;
        box.image = white;
        box.position = kBoxPosition;
        box.size = kBoxSize;
        picture.layers.push_back(box);
        picture.shown = [&] { ++shown; };
        return picture;
    });
    std::string why;
    ASSERT_TRUE(Open(why)) << why;
    EXPECT_EQ(painted, 1) << "expected the picture made once, as or before the window opened";
    EXPECT_EQ(shown, 1) << "expected the picture reported on screen once";
    engine::SetFirstPicture(nullptr);
    ExpectThePictureAndThenTheSamePageRendered();
}

TEST_P(FirstPictureTest, TheWindowOpensWithTheRenderersDepthBuffer) {
    std::string why;
    ASSERT_TRUE(Open(why)) << why;
    // Read back from the window's own framebuffer, not the attributes asked for.
    int depth = 0, doubleBuffered = 0;
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered), 0) << SDL_GetError();
    EXPECT_GE(depth, 24);
    // SDL's offscreen windows draw into a single-buffered surface of their own.
    if (display() == DisplayKind::Xvfb) {
        EXPECT_EQ(doubleBuffered, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, FirstPictureTest,
                         ::testing::Combine(::testing::Values(DisplayKind::Xvfb, DisplayKind::Offscreen),
                                            ::testing::Values(Composing::asTheWindowOpens,
                                                              Composing::aheadForTheWindowsSize,
                                                              Composing::aheadForAnotherSize)),
                         [](const auto& info) {
                             return std::string(testing_support::DisplayName(std::get<0>(info.param))) + "_" +
                                    ComposingName(std::get<1>(info.param));
                         });

} // namespace
