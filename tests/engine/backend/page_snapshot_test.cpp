// What a page redraws: nothing when it stands still, the box of what changed (where it was and where
// it is) when part of it moves, the whole picture when elements come or go or the window changes;
// nothing for a change under an opaque element, nor while an element has moved by under a pixel.
#include "engine/backend/gl/page_snapshot.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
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

// The page is a stretched backdrop, two buttons far apart and a label filling the right one.
// Positions count from the bottom-left corner: the left button covers (200, 200) to (400, 300),
// the right one (1500, 800) to (1700, 900). Expected boxes in the tests are written in the same
// coordinates.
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
        // A frame runs on newly built elements before they are first snapshotted; tests that add a
        // button later do the same.
        Frames(1);
    }
    // A 200 × 100 image whose bottom-left corner is at `at`.
    engine::Image* Button(engine::GameObject* canvas, const char* name, engine::Vector2 at) {
        auto* go = engine::GameObject::Create(name, canvas);
        auto* rect = go->AddComponent<engine::RectTransform>();
        // With anchors and pivot all in the bottom-left corner, the anchored position is that
        // corner itself in window pixels.
        rect->anchorMin = rect->anchorMax = {0.f, 0.f};
        rect->pivot = {0.f, 0.f};
        rect->anchoredPosition = at;
        rect->sizeDelta = {200.f, 100.f};
        return go->AddComponent<engine::Image>();
    }
    void Take(PageSnapshot& s, int w = kW, int h = kH) {
        s.Take(&engine->Service<engine::UiSystem>(), nullptr, sky, w, h);
    }
    // Shared edges count as held. Tests ask for containment rather than equality because a redraw
    // box may carry a margin.
    static bool Holds(const PixelBox& outer, const PixelBox& inner) {
        return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1;
    }

    engine::Color sky{0.5f, 0.6f, 0.9f, 1.f};
    engine::Image* left = nullptr;
    engine::Image* right = nullptr;
    engine::Text* label = nullptr;
    // `before` stands for the picture last drawn and `after` for the page now. Since compares the
    // two and puts the area to redraw in `box`.
    PageSnapshot before, after;
    PixelBox box;
};

TEST_F(PageSnapshotTest, AStillPageNeedsNothingAndTheFirstNeedsEverything) {
    Take(after);
    // `before` has not been taken yet, so there is no earlier picture to build on.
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
    // Containing the button is not enough: a box that grew as far as the other button, which
    // starts at (1500, 800), would redraw too much.
    EXPECT_LT(box.x1, 1500) << "the other button is left alone";
    EXPECT_LT(box.y1, 800);
}

TEST_F(PageSnapshotTest, AMovedElementRedrawsWhereItWasAndWhereItIs) {
    Take(before);
    left->GetComponent<engine::RectTransform>()->anchoredPosition = {600.f, 200.f};
    Take(after);
    ASSERT_EQ(after.Since(before, box), Damage::part);
    // One box spans both places, 200 to 400 and 600 to 800, including the gap between them.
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
    // The changes pile up, as none is undone, so each must still make a difference after those
    // before it. The window-size case changes nothing on the page and differs only in the size
    // given to the second snapshot.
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
        // Taking `before` afresh each round keeps the previous case's change out of the
        // comparison.
        Take(before);
        c.change();
        Take(after, c.w, c.h);
        EXPECT_EQ(after.Since(before, box), Damage::whole) << c.what;
    }
}

TEST_F(PageSnapshotTest, AChangeUnderAnOpaqueElementNeedsNothing) {
    // A panel over the left button (drawn after it), a little larger than it all round.
    engine::Image* panel = Button(engine::GameObject::Find("Canvas"), "Panel", {180.f, 180.f});
    // The panel covers (180, 180) to (420, 320), 20 pixels beyond the button on each side. After
    // the 10 pixel shift below, the button ends at 410 and is still covered.
    panel->GetComponent<engine::RectTransform>()->sizeDelta = {240.f, 140.f};
    auto opaque = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {engine::Color32{0, 90, 200, 255}}));
    // Alpha 254 is one step short of opaque, which is enough for what lies beneath to count as
    // visible.
    auto seeThrough = engine::Sprite::Create(engine::Texture::FromPixels(1, 1, {engine::Color32{0, 90, 200, 254}}));
    struct Case {
        const char* panel;
        std::function<void()> dress;
        Damage expected;
    };
    const Case cases[] = {
        {"plain and opaque", [] {}, Damage::none},
        {"with an opaque picture", [&] { panel->sprite.texture = engine::Sprite::Handle(opaque); }, Damage::none},
        {"with a picture that is not quite opaque", [&] { panel->sprite.texture = engine::Sprite::Handle(seeThrough); },
         Damage::part},
        {"tinted not quite opaque", [&] { panel->color.a = 0.99f; }, Damage::part},
        {"smaller than the button",
         [&] {
             // The panel now ends at x = 330 while the button reaches 400, so part of the change
             // shows.
             panel->GetComponent<engine::RectTransform>()->sizeDelta = {150.f, 140.f};
         },
         Damage::part},
    };
    for (const Case& c : cases) {
        // The cases share one panel, so each starts from the plain, opaque, full-size state.
        panel->sprite.texture = nullptr;
        panel->color = {1.f, 1.f, 1.f, 1.f};
        panel->GetComponent<engine::RectTransform>()->sizeDelta = {240.f, 140.f};
        c.dress();
        Frames(1);
        Take(before);
        // Flipping between 0 and 1 makes a real change in every round, whatever the last one left.
        left->color.g = 1.f - left->color.g;
        left->GetComponent<engine::RectTransform>()->anchoredPosition.x += 10.f; // moves, still under the panel
        Take(after);
        EXPECT_EQ(after.Since(before, box), c.expected) << "a panel " << c.panel;
        // Only the shift is undone; left in place it would add up and carry the button out from
        // under the panel.
        left->GetComponent<engine::RectTransform>()->anchoredPosition.x -= 10.f;
    }
}

TEST_F(PageSnapshotTest, SlightMovesAreDrawnOnceTheyAddUpToAPixel) {
    auto* leftRect = left->GetComponent<engine::RectTransform>();
    Take(before); // the picture on screen
    // `before` is not retaken in this loop, so the moves are measured from the drawn position:
    // 0.4, 0.8, then 1.2 pixels. Compared with the previous step instead, each move would stay
    // under a pixel and the drift would not be drawn.
    for (int step = 1; step <= 3; ++step) {
        leftRect->anchoredPosition.x += 0.4f;
        Take(after);
        const Damage damage = after.Since(before, box);
        if (step < 3) {
            EXPECT_EQ(damage, Damage::none) << "moved " << 0.4f * step << " px since drawn";
            EXPECT_TRUE(box.empty());
        } else {
            ASSERT_EQ(damage, Damage::part) << "moved 1.2 px since drawn";
            // The button was drawn at 200 to 400 and now covers 201.2 to 401.2, which rounds
            // outward to 402.
            EXPECT_TRUE(Holds(box, {200, 200, 402, 300})) << "where it was drawn and where it is";
        }
    }
    // A slight mover goes along when something else is drawn, so the screen shows one page.
    engine::Image* near = Button(engine::GameObject::Find("Canvas"), "Near", {500.f, 200.f});
    Frames(1);
    Take(before);
    leftRect->anchoredPosition.x += 0.3f;
    // The recoloured button forces a redraw by itself. The left one has moved only 0.3 pixels
    // since `before`, yet the box must reach back to 200 to include it.
    near->color.b = 1.f - near->color.b;
    Take(after);
    ASSERT_EQ(after.Since(before, box), Damage::part);
    EXPECT_TRUE(Holds(box, {200, 200, 700, 300}));
    // Glyphs may move with the width of their rectangle as well: half a pixel counts for a text.
    Take(before);
    // An image moved 0.8 pixels needed nothing above, while 0.6 is already enough for a text.
    label->GetComponent<engine::RectTransform>()->anchoredPosition.x += 0.6f;
    Take(after);
    EXPECT_EQ(after.Since(before, box), Damage::part);
}

} // namespace
