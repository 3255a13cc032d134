// A page whose picture does not change is left on screen rather than drawn again, and every change
// to what it shows brings a new frame at once: a real window, under Xvfb and SDL's offscreen driver.
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/engine/backend/screen_session.h"
#include "tests/engine/backend/windowed_engine_test.h"
#include "tests/support/engine_test.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::DisplayKind;

class FrameKeepingTest : public testing_support::WindowedEngineTest {
protected:
    void SetUp() override {
        WindowedEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        BuildPage();
    }

    // A backdrop, a button with a picture and a label.
    void BuildPage() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* backdrop = engine::GameObject::Create("Backdrop", canvas);
        backdrop->AddComponent<engine::RectTransform>()->Stretch();
        backdrop->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.3f, 1.f};
        button = engine::GameObject::Create("Button", canvas);
        buttonRect = button->AddComponent<engine::RectTransform>();
        buttonRect->sizeDelta = {400.f, 120.f};
        buttonImage = button->AddComponent<engine::Image>();
        auto* labelObject = engine::GameObject::Create("Label", button);
        labelObject->AddComponent<engine::RectTransform>()->Stretch();
        label = labelObject->AddComponent<engine::Text>();
        label->text = "PLAY";
        label->fontSize = 48;
    }
    void KeepsAndDrawsEveryChange();
    // Steps `frames` frames; how many of them were drawn.
    std::uint64_t DrawnOver(int frames) {
        const std::uint64_t before = renderer->framesDrawn();
        for (int i = 0; i < frames; ++i)
            eng->Step(1.f / 60.f);
        return renderer->framesDrawn() - before;
    }

    engine::GameObject* button = nullptr;
    engine::RectTransform* buttonRect = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Text* label = nullptr;
};

// Both ways of keeping a page: in an offscreen picture, and straight in a back buffer that presents keep.
TEST_P(FrameKeepingTest, AnUnchangedPageIsKeptAndEveryChangeIsDrawn) {
    for (bool backBufferKept : {false, true}) {
        SCOPED_TRACE(backBufferKept ? "in the back buffer" : "offscreen");
        renderer->SetBackBufferKept(backBufferKept);
        KeepsAndDrawsEveryChange();
    }
}

void FrameKeepingTest::KeepsAndDrawsEveryChange() {
    auto& sky = engine::RenderSettings::Current().skyHorizonColor;
    sky.b = sky.b > 0.5f ? 0.2f : 0.8f; // a new page, with no toast left from before
    auto& device = eng->Service<engine::DeviceService>();
    device.toastText.clear();
    device.toastSecondsLeft = 0.f;
    EXPECT_EQ(DrawnOver(1), 1u) << "the first frame is drawn";
    const std::uint64_t keptBefore = renderer->framesKept();
    EXPECT_EQ(DrawnOver(10), 0u) << "an unchanged page is not drawn again";
    EXPECT_EQ(renderer->framesKept() - keptBefore, 10u);

    int toasts = 0;
    auto red = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {engine::Color32{255, 0, 0, 255}}));
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Each change is relative to what the page shows, so the list can run again on the same page.
    const Change changes[] = {
        {"a colour", [&] { buttonImage->color.g = 1.f - buttonImage->color.g * 0.5f; }},
        {"a position", [&] { buttonRect->anchoredPosition.x += 3.f; }},
        {"a size (a pulse)", [&] { button->transform()->SetLocalScale(button->transform()->localScale() * 1.05f); }},
        {"a turn",
         [&] {
             button->transform()->SetLocalEulerAngles(button->transform()->localEulerAngles() +
                                                      engine::Vector3(0.f, 0.f, 10.f));
         }},
        {"a picture",
         [&] { buttonImage->sprite.texture = buttonImage->sprite.texture ? nullptr : engine::Sprite::Handle(red); }},
        {"a fill",
         [&] {
             buttonImage->type = engine::Image::Type::Filled;
             buttonImage->fillAmount *= 0.5f;
         }},
        {"a text", [&] { label->text += "!"; }},
        {"a font size", [&] { label->fontSize += 2; }},
        {"an element hidden", [&] { label->gameObject()->SetActive(false); }},
        {"an element shown", [&] { label->gameObject()->SetActive(true); }},
        {"the sky colour",
         [&] {
             auto& sky = engine::RenderSettings::Current().skyHorizonColor;
             sky.r = sky.r > 0.5f ? 0.1f : 0.9f;
         }},
        {"a toast", [&] { engine::Device::ShowToast("Saved " + std::to_string(++toasts)); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(DrawnOver(1), 1u) << "expected a new frame after " << c.what;
        EXPECT_EQ(DrawnOver(3), 0u) << "expected the picture kept once " << c.what << " settled";
    }
}

// A slow drift is drawn a pixel at a time, and a pulse under an opaque panel not at all (once a
// second the whole page is drawn regardless, so a run of frames may hold one).
TEST_P(FrameKeepingTest, SlightMovesAndHiddenChangesWaitForAVisibleChange) {
    EXPECT_GE(DrawnOver(2), 1u) << "the first frame is drawn";
    EXPECT_EQ(DrawnOver(2), 0u);
    std::uint64_t drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
        buttonRect->anchoredPosition.x += 0.4f; // canvas units: at most 0.4 window pixels
        drawn += DrawnOver(1);
    }
    EXPECT_GE(drawn, 1u) << "the drift adds up to pixels";
    EXPECT_LE(drawn, 6u) << "a frame for each pixel moved, not one for each frame";

    auto* panel = engine::GameObject::Create("Panel", engine::GameObject::Find("Canvas"));
    panel->AddComponent<engine::RectTransform>()->sizeDelta = {700.f, 400.f};
    panel->AddComponent<engine::Image>()->color = {0.3f, 0.3f, 0.3f, 1.f};
    EXPECT_EQ(DrawnOver(1), 1u) << "the panel comes";
    drawn = 0;
    for (int frame = 0; frame < 12; ++frame) {
        const float pulse = frame % 2 ? 1.05f : 1.f;
        button->transform()->SetLocalScale(engine::Vector3(pulse, pulse, 1.f));
        drawn += DrawnOver(1);
    }
    EXPECT_LE(drawn, 1u) << "the button pulses out of sight";
    panel->GetComponent<engine::Image>()->color.a = 0.5f;
    EXPECT_EQ(DrawnOver(1), 1u);
    button->transform()->SetLocalScale(engine::Vector3(1.1f, 1.1f, 1.f));
    EXPECT_EQ(DrawnOver(1), 1u) << "the button pulses under a see-through panel";
}

// What a page shows after redrawing only what changed is what drawing it whole shows: the kept
// parts, the redrawn box and the elements skipped outside it fit together.
TEST_P(FrameKeepingTest, APartRedrawShowsWhatAWholeRedrawShows) {
    renderer->SetBackBufferKept(false);
    auto* canvas = engine::GameObject::Find("Canvas");
    auto* badge = engine::GameObject::Create("Badge", canvas);
    auto* badgeRect = badge->AddComponent<engine::RectTransform>();
    badgeRect->anchoredPosition = {-600.f, 300.f};
    badgeRect->sizeDelta = {200.f, 200.f};
    badge->AddComponent<engine::Image>()->color = {0.9f, 0.6f, 0.1f, 1.f};
    auto* tint = engine::GameObject::Create("Tint", canvas); // over the button, see-through
    tint->AddComponent<engine::RectTransform>()->sizeDelta = {900.f, 200.f};
    tint->AddComponent<engine::Image>()->color = {0.f, 0.5f, 0.f, 0.4f};
    DrawnOver(2);
    const std::filesystem::path whole =
        std::filesystem::temp_directory_path() / ("herodrive-part-" + std::to_string(::getpid()) + ".png");
    struct Step {
        const char* what;
        std::function<void()> apply;
    };
    const Step steps[] = {
        {"the button moved", [&] { buttonRect->anchoredPosition += engine::Vector2(40.f, 10.f); }},
        {"the button pulsed", [&] { button->transform()->SetLocalScale(engine::Vector3(1.06f, 1.06f, 1.f)); }},
        {"the label changed", [&] { label->text = "GO"; }},
    };
    for (const Step& step : steps) {
        step.apply();
        ASSERT_EQ(DrawnOver(1), 1u) << step.what;
        int w = 0, h = 0;
        const std::vector<unsigned char> part = testing_support::WindowPixels(w, h);
        ASSERT_TRUE(renderer->SaveScreenshot(whole)); // draws the whole page into the back buffer
        int ww = 0, wh = 0;
        const std::vector<unsigned char> all = testing_support::WindowPixels(ww, wh);
        ASSERT_EQ(w, ww);
        ASSERT_EQ(h, wh);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < part.size(); i += 4)
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(int(part[i + c]) - int(all[i + c])) > 1) {
                    ++differing;
                    break;
                }
        EXPECT_EQ(differing, 0u) << "pixels that differ from the whole page after " << step.what;
    }
    std::error_code ec;
    std::filesystem::remove(whole, ec);
}

TEST_P(FrameKeepingTest, AScreenWithACameraIsDrawnEveryFrame) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    EXPECT_EQ(DrawnOver(5), 5u);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameKeepingTest, ::testing::Values(DisplayKind::Xvfb, DisplayKind::Offscreen),
                         [](const auto& info) { return std::string(DisplayName(info.param)); });

} // namespace
