// Interface layout: anchors, pivot, size and scale turned into canvas rectangles.
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Places RectTransforms under a canvas that measures 1920 by 1080 units and compares the rectangle
// each one reports with corners worked out by hand. The rectangle depends on the chain of parents,
// so the tests go from direct children of the canvas to children of scaled panels and of objects
// with no rectangle. The last test leaves the tree aside and checks how the canvas itself is
// scaled and centred on screens of other shapes.
class RectTransformTest : public testing_support::EngineTest {};

::testing::AssertionResult SameRect(const Rect& found, const Rect& expected) {
    // Both corners must match to within a thousandth of a unit on each axis. The comparison is
    // "less than", so a NaN coordinate counts as a mismatch.
    const float eps = 1e-3f;
    if (glm::all(glm::lessThan(glm::abs(found.min - expected.min), Vector2{eps})) &&
        glm::all(glm::lessThan(glm::abs(found.max - expected.max), Vector2{eps})))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected (" << expected.min.x << ", " << expected.min.y << ")-("
                                         << expected.max.x << ", " << expected.max.y << "), found (" << found.min.x
                                         << ", " << found.min.y << ")-(" << found.max.x << ", " << found.max.y << ")";
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheCanvasRectangle) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Size is the anchor span times the parent's size, plus sizeDelta. The pivot lies at the
        // same fraction between the anchors, plus anchoredPosition. For the stretched case the
        // size is 1920 - 40 by 1080 - 20, or 1880 by 1060, with the pivot at (960, 540), so the
        // minimum is (960 - 940, 540 - 530) = (20, 10).
        Rect expected;
    } cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0.f, 0.f}, {200.f, 100.f}, {{860.f, 490.f}, {1060.f, 590.f}}},
        {"offset from the centre",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {100.f, -40.f},
         {200.f, 100.f},
         {{960.f, 450.f}, {1160.f, 550.f}}},
        {"top-right corner, pivot at its own corner",
         {1.f, 1.f},
         {1.f, 1.f},
         {1.f, 1.f},
         {-10.f, -10.f},
         {50.f, 50.f},
         {{1860.f, 1020.f}, {1910.f, 1070.f}}},
        {"stretched with margins",
         {0.f, 0.f},
         {1.f, 1.f},
         {.5f, .5f},
         {0.f, 0.f},
         {-40.f, -20.f},
         {{20.f, 10.f}, {1900.f, 1070.f}}},
        {"bottom strip", {0.f, 0.f}, {1.f, 0.f}, {.5f, 0.f}, {0.f, 30.f}, {0.f, 100.f}, {{0.f, 30.f}, {1920.f, 130.f}}},
    };
    auto* canvas = ui_testing::MakeCanvas();
    for (const Case& c : cases) {
        auto* go = GameObject::Create(c.what, canvas);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_TRUE(SameRect(rt->canvasRect(), c.expected)) << c.what;
    }
}

TEST_F(RectTransformTest, ChildrenFollowTheParentsRectangleAndScale) {
    auto* canvas = ui_testing::MakeCanvas();
    auto* panel = GameObject::Create("Panel", canvas);
    ui_testing::Place(panel, {400.f, 300.f}, {200.f, 100.f}); // (300, 250)-(500, 350)
    auto* child = GameObject::Create("Child", panel);
    auto* rt = child->AddComponent<RectTransform>();
    // Pivot and anchoredPosition keep their defaults, and the expected values rely on these being
    // the centre and zero: a 20-unit square centred on (500, 350).
    rt->anchorMin = rt->anchorMax = {1.f, 1.f}; // the panel's top-right corner
    rt->sizeDelta = {20.f, 20.f};
    EXPECT_TRUE(SameRect(rt->canvasRect(), {{490.f, 340.f}, {510.f, 360.f}}));
    panel->transform()->SetLocalScale({2.f, 0.5f, 1.f}); // about the panel's pivot (400, 300)
    // The scaled panel spans (200, 275)-(600, 325), so its top-right corner is now (600, 325). The
    // child's own size is scaled too, to 40 by 10 about that corner.
    EXPECT_TRUE(SameRect(rt->canvasRect(), {{580.f, 320.f}, {620.f, 330.f}}));
    panel->transform()->SetLocalScale({0.f, 0.f, 1.f});
    EXPECT_FALSE(rt->canvasRect().HasArea()) << "a scale of 0 leaves nothing to see or press";
}

TEST_F(RectTransformTest, SetPositionPlacesThePivotAtACanvasPointUnderAScaledParent) {
    auto* canvas = ui_testing::MakeCanvas();
    auto* panel = GameObject::Create("Panel", canvas);
    ui_testing::Place(panel, {400.f, 300.f}, {200.f, 100.f});
    panel->transform()->SetLocalScale({2.f, 2.f, 1.f});
    auto* child = GameObject::Create("Child", panel);
    auto* rt = child->AddComponent<RectTransform>();
    // The target is given in canvas units, while anchoredPosition is stored in the parent's
    // unscaled units, so the offset has to be divided by the panel's scale. Vertically that is
    // (100 - 300) / 2 = -100.
    rt->SetPosition({1000.f, 100.f});
    EXPECT_NEAR(rt->position().x, 1000.f, 1e-3f);
    EXPECT_NEAR(rt->position().y, 100.f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition.x, 300.f, 1e-3f) << "(1000 - 400) / 2 from the panel's centre";
    EXPECT_NEAR(rt->anchoredPosition.y, -100.f, 1e-3f);
}

TEST_F(RectTransformTest, ObjectsWithoutARectangleFillTheirParent) {
    auto* canvas = ui_testing::MakeCanvas();
    auto* group = GameObject::Create("Group", canvas); // a plain page root
    auto* button = GameObject::Create("Button", group);
    // The group has no RectTransform, so the button is anchored to the canvas's bottom-left corner
    // and its centre (100, 100) is already a canvas point.
    auto* rt = ui_testing::Place(button, {100.f, 100.f}, {50.f, 50.f});
    EXPECT_TRUE(SameRect(rt->canvasRect(), {{75.f, 75.f}, {125.f, 125.f}}));
}

TEST_F(RectTransformTest, CanvasFitLetterboxesTheReferenceResolution) {
    auto* canvas = ui_testing::MakeCanvas()->GetComponent<Canvas>();
    // The smaller of the two axis ratios wins, here min(2560 / 1920, 1080 / 1080) = 1, and the
    // spare width is split evenly: (2560 - 1920) / 2 = 320.
    const CanvasFit wide = canvas->FitTo(2560.f, 1080.f);
    EXPECT_FLOAT_EQ(wide.scale, 1.f);
    EXPECT_FLOAT_EQ(wide.offset.x, 320.f);
    // The width limits this one: 960 / 1920 = 0.5 against 720 / 1080. The canvas takes 540 of the
    // 720 rows, leaving 90 at either end.
    const CanvasFit small = canvas->FitTo(960.f, 720.f);
    EXPECT_FLOAT_EQ(small.scale, 0.5f);
    EXPECT_FLOAT_EQ(small.offset.y, 90.f);
    // Going to the screen and back must undo both the scale and the offset, so this fit is used
    // because neither is trivial.
    const Vector2 back = small.ScreenToCanvas(small.CanvasToScreen({123.f, 456.f}));
    EXPECT_NEAR(back.x, 123.f, 1e-3f);
    EXPECT_NEAR(back.y, 456.f, 1e-3f);
}

} // namespace
