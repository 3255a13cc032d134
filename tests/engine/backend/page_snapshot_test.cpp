// What a page redraws: nothing when it stands still, the box of what changed (where it was and where
// it is) when part of it moves, the whole picture when elements come or go or the window changes.
#include "engine/backend/gl/page_snapshot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::PageSnapshot;
using engine::PixelBox;
using Damage = PageSnapshot::Damage;

// A 1920 × 1080 window, so canvas units are window pixels.
constexpr int kW = 1920, kH = 1080;

class PageSnapshotTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto* backdrop = engine::GameObject::Create("Backdrop", canvas);
        backdrop->AddComponent<engine::RectTransform>()->Stretch();
        backdrop->AddComponent<engine::Image>();
        left = Button(canvas, "Left", {200.f, 200.f});
        right = Button(canvas, "Right", {1500.f, 800.f});
        label = engine::GameObject::Create("Label", right->gameObject())->AddComponent<engine::Text>();
        label->gameObject()->AddComponent<engine::RectTransform>()->Stretch();
        label->text = "PLAY";
        label->fontSize = 40;
        Frames(1);
    }
    // A 200 × 100 image whose bottom-left corner is at `at`.
    engine::Image* Button(engine::GameObject* canvas, const char* name, engine::Vector2 at) {
        auto* go = engine::GameObject::Create(name, canvas);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->anchorMin = rect->anchorMax = {0.f, 0.f};
        rect->pivot = {0.f, 0.f};
        rect->anchoredPosition = at;
        rect->sizeDelta = {200.f, 100.f};
        return go->AddComponent<engine::Image>();
    }
    void Take(PageSnapshot& s, int w = kW, int h = kH) {
        s.Take(&engine->Service<engine::UiSystem>(), nullptr, sky, w, h);
    }
    static bool Holds(const PixelBox& outer, const PixelBox& inner) {
        return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
    }

    engine::Color sky{0.5f, 0.6f, 0.9f, 1.f};
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;
    engine::Text* label = nullptr;
    PageSnapshot before, after;
    PixelBox box;
};

TEST_F(PageSnapshotTest, AStillPageNeedsNothingAndTheFirstNeedsEverything) {
    Take(after);
    EXPECT_EQ(after.Since(before, box), Damage::whole) << "nothing drawn before";
    Take(before);
    Take(after);
    EXPECT_EQ(after.Since(before, box), Damage::none);
    EXPECT_TRUE(box.empty());
}

TEST_F(PageSnapshotTest, AChangedElementRedrawsItsBoxOnly) {
    Take(before);
    left->color = {1.f, 0.f, 0.f, 1.f};
    Take(after);
    ASSERT_EQ(after.Since(before, box), Damage::part);
    EXPECT_TRUE(Holds(box, {200, 200, 400, 300})) << box.x0 << "," << box.y0 << " " << box.x1 << "," << box.y1;
    EXPECT_LT(box.x1, 1500) << "the other button is left alone";
    EXPECT_LT(box.y1, 800);
}

TEST_F(PageSnapshotTest, AMovedElementRedrawsWhereItWasAndWhereItIs) {
    Take(before);
    left->GetComponent<engine::RectTransform>()->anchoredPosition = {600.f, 200.f};
    Take(after);
    ASSERT_EQ(after.Since(before, box), Damage::part);
    EXPECT_TRUE(Holds(box, {200, 200, 800, 300}));
}

TEST_F(PageSnapshotTest, AChangedTextRedrawsAroundItsRectangle) {
    Take(before);
    label->text = "GO GO GO";
    Take(after);
    ASSERT_EQ(after.Since(before, box), Damage::part);
    EXPECT_TRUE(Holds(box, {1500, 800, 1700, 900})) << "with a margin for glyphs spilling out";
}

TEST_F(PageSnapshotTest, WholePictureChanges) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int w = kW, h = kH;
    };
    const Case cases[] = {
        {"an element hidden", [&] { left->gameObject()->SetActive(false); }},
        {"the sky colour", [&] { sky.r = 0.f; }},
        {"the window size", [] {}, 1280, 720},
        {"the backdrop recoloured (more than half the picture)",
         [&] {
             engine::GameObject::Find("Backdrop")->GetComponent<engine::Image>()->color = {0.f, 0.f, 0.f, 1.f};
         }},
    };
    for (const Case& c : cases) {
        Take(before);
        c.change();
        Take(after, c.w, c.h);
        EXPECT_EQ(after.Since(before, box), Damage::whole) << c.what;
    }
}

} // namespace
