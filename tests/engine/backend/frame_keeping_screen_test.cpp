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

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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

TEST_P(FrameKeepingTest, AScreenWithACameraIsDrawnEveryFrame) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>();
    EXPECT_EQ(DrawnOver(5), 5u);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameKeepingTest, ::testing::Values(DisplayKind::Xvfb, DisplayKind::Offscreen),
                         [](const auto& info) { return std::string(DisplayName(info.param)); });

} // namespace
