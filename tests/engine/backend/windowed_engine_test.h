#pragma once
// WindowedEngineTest: the fixture of the screen tests — a display of the kind the test is run
// with (a private Xvfb server or SDL's offscreen driver), an engine on the real SDL/GL backend
// with an in-memory store, and its renderer with vsync off. Skips when no such display can be had.
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "tests/engine/backend/screen_session.h"
#include "tests/support/engine_test.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// The window's back buffer as RGBA rows, bottom row first (the context must be current).
inline std::vector<unsigned char> WindowPixels(int& width, int& height) {
    GLint viewport[4] = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    width = viewport[2];
    height = viewport[3];
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class WindowedEngineTest : public ::testing::TestWithParam<DisplayKind> {
protected:
    void SetUp() override {
        engine::SetLogQuiet(true);
        std::string why;
        if (!session.Start(GetParam(), why)) GTEST_SKIP() << "no " << DisplayName(GetParam()) << " display: " << why;
        engine::EngineOptions o;
        o.inMemoryStore = true;
        o.dataDir = dir.path();
        o.backend = engine::BackendKind::sdl;
        eng = std::make_unique<engine::Engine>(o);
        ASSERT_TRUE(engine::InstallBackend(*eng, why)) << "expected the window backend to start, found: " << why;
        renderer = eng->FindService<engine::GlRenderer>();
        ASSERT_NE(renderer, nullptr);
        renderer->SetVSync(false);
    }
    void TearDown() override {
        eng.reset();
        session.Stop();
    }

    ScreenSession session;
    TempDir dir;
    std::unique_ptr<engine::Engine> eng;
    engine::GlRenderer* renderer = nullptr;
};

} // namespace testing_support
