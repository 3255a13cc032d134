// Device services in a real window under Xvfb: the share sheet shows over the page, its copy
// button puts the message on the desktop's clipboard and a press beside it closes it; the
// window's focus events reach the game.
#include "tooling/ui/ui_test_driver.h"

#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/app_focus.h"
#include "engine/device/device.h"
#include "engine/device/share_sheet.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/backend/screen_session.h"
#include "tests/support/engine_test.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using engine::Vector3;
using testing_support::DisplayKind;
using testing_support::Picture;

class DeviceScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogQuiet(true);
        std::string why;
        if (!session.Start(DisplayKind::Xvfb, why)) GTEST_SKIP() << "no Xvfb display: " << why;
        engine::EngineOptions o;
        o.inMemoryStore = true;
        o.dataDir = dir.path();
        o.backend = engine::BackendKind::sdl;
        eng = std::make_unique<engine::Engine>(o);
        ASSERT_TRUE(engine::InstallBackend(*eng, why)) << why;
        eng->FindService<engine::GlRenderer>()->SetVSync(false);
        // The links of this window would go to a browser; this test opens none.
        eng->Service<engine::DeviceService>().launchExternal = false;
    }
    void TearDown() override {
        eng.reset();
        session.Stop();
    }
    Picture Shot(const char* name) {
        const auto path = dir.path() / "shot.png";
        EXPECT_TRUE(engine::SaveScreenshot(*eng, path));
        if (const char* keep = std::getenv("HERODRIVE_SHOT_DIR"))
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (std::string(name) + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        Picture p;
        EXPECT_TRUE(p.Load(path));
        return p;
    }

    testing_support::ScreenSession session;
    testing_support::TempDir dir;
    std::unique_ptr<engine::Engine> eng;
};

TEST_F(DeviceScreenTest, ShowsOverThePageAndCopiesToTheDesktopClipboard) {
    // A bright green page underneath.
    auto* page = engine::GameObject::Create("Page");
    page->AddComponent<engine::Canvas>();
    auto* fill = engine::GameObject::Create("PageFill", page);
    fill->AddComponent<engine::RectTransform>()->Stretch();
    fill->AddComponent<engine::Image>()->color = {0.1f, 0.8f, 0.2f, 1.f};

    engine::Device::ShareText("Hey..! Play Hero Drive: https://example.org/herodrive", "Hero Drive");
    for (int i = 0; i < 3; ++i)
        eng->Step(1.f / 60.f);
    Picture p = Shot("share_sheet");
    ASSERT_GT(p.width, 0);
    const float k = static_cast<float>(p.height) / 1080.f;
    auto px = [&](float x, float y) { return std::pair<int, int>(int(x * k), p.height - int(y * k)); };
    // The panel: near white at its centre-right (clear of text).
    auto [panelX, panelY] = px(960.f + 560.f, 540.f - 120.f);
    const Vector3 panel = p.Mean(panelX, panelY, 2);
    EXPECT_GT(std::min({panel.x, panel.y, panel.z}), 0.85f) << "panel " << panel.x << " " << panel.y << " " << panel.z;
    // The page beside the panel is dimmed: still green, but darker than the page's 0.8.
    auto [shadeX, shadeY] = px(100.f, 100.f);
    const Vector3 shade = p.Mean(shadeX, shadeY, 2);
    EXPECT_LT(shade.y, 0.5f) << "shade green " << shade.y;
    EXPECT_GT(shade.y, shade.x) << "the page shows through the shade";
    // The copy button is blue.
    auto [copyX, copyY] = px(960.f - 220.f - 150.f, 540.f - 220.f);
    const Vector3 copy = p.Mean(copyX, copyY, 2);
    EXPECT_GT(copy.z, copy.x + 0.3f) << "copy button " << copy.x << " " << copy.y << " " << copy.z;

    ASSERT_TRUE(engine::UiTestDriver::Tap(*eng, "ShareSheet_CopyBtn").ok);
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "Hey..! Play Hero Drive: https://example.org/herodrive");
    SDL_free(clip);

    engine::UiTestDriver::TapAt(*eng, {100.f, 100.f});
    eng->Step(1.f / 60.f);
    EXPECT_EQ(engine::ShareSheet::Current(), nullptr);
}

TEST_F(DeviceScreenTest, TheWindowsFocusEventsReachTheGame) {
    struct Listener : engine::Component {
        std::vector<bool> heard;
        void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus); }
    };
    auto* listener = engine::GameObject::Create("listener")->AddComponent<Listener>();
    eng->Step(1.f / 60.f);
    listener->heard.clear(); // whatever the window system said while the window opened
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST}) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
        eng->Step(1.f / 60.f);
    }
    EXPECT_EQ(listener->heard, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(engine::Application::hasFocus());
}

} // namespace
