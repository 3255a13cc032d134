// Scrolling lists: the content is held within the viewport's bounds whatever moved it, a drag
// moves it with the pointer, and a drag that began on a button in the list clicks nothing.
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_testing::MakeCanvas;
using ui_testing::MakeImage;

namespace {

class ScrollRectTest : public testing_support::EngineTest {
protected:
    // A viewport from x 200 to 1200 (y 300 … 700) over a row `contentWidth` long that starts at
    // the viewport's left edge, with a button at the row's start.
    void Build(float contentWidth) {
        canvas = MakeCanvas();
        Image* viewport = MakeImage("Viewport", canvas, {700.f, 500.f}, {1000.f, 400.f});
        auto* go = GameObject::Create("Content", viewport->gameObject());
        content = go->AddComponent<RectTransform>();
        content->anchorMin = content->anchorMax = {0.f, 0.5f};
        content->pivot = {0.f, 0.5f};
        content->sizeDelta = {contentWidth, 400.f};
        Image* first = MakeImage("First", go, {150.f, 200.f}, {200.f, 200.f});
        first->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        scroll = viewport->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
    }
    Rect ListRect() const { return content->canvasRect(); }
    InputState& input() { return engine->Service<InputState>(); }

    GameObject* canvas = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, TheContentIsHeldWithinTheViewportWhateverMovedIt) {
    struct Case {
        const char* what;
        float width;
        float movedTo; // anchored x before the frame
        float left;    // the list's left edge in canvas units after it
    } cases[] = {
        {"a long list left where it is", 3000.f, -900.f, 200.f - 900.f},
        {"a long list pulled past its start", 3000.f, 350.f, 200.f},
        {"a long list pushed past its end", 3000.f, -5000.f, 1200.f - 3000.f},
        {"a short list sits at the start", 600.f, 250.f, 200.f},
        {"a short list cannot be scrolled left", 600.f, -250.f, 200.f},
    };
    for (const Case& c : cases) {
        Build(c.width);
        content->anchoredPosition.x = c.movedTo;
        Frames(1);
        EXPECT_FLOAT_EQ(ListRect().min.x, c.left) << c.what;
        Destroy(canvas);
        Frames(1);
    }
}

TEST_F(ScrollRectTest, ATweenThatOvershootsComesToRestAtTheListsEnd) {
    Build(3000.f);
    Tween::MoveBy(content->gameObject(), {.x = -4000.f, .time = 0.4f, .easetype = EaseType::linear, .islocal = true});
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        ASSERT_GE(ListRect().max.x, 1200.f - 1e-3f) << "a gap opened after the list's end at frame " << i;
    }
    EXPECT_FLOAT_EQ(ListRect().max.x, 1200.f);
}

TEST_F(ScrollRectTest, ADragMovesTheListWithThePointerAndItsReleaseClicksNothing) {
    Build(3000.f);
    int drags = 0;
    scroll->onBeginDrag = [&drags] { ++drags; };
    input().PointerDown(1, {350.f, 500.f}); // on the first button
    Frames(1);
    for (float x = 330.f; x >= 50.f; x -= 20.f) {
        input().PointerMove(1, {x, 500.f});
        Frames(1);
    }
    EXPECT_TRUE(scroll->dragging());
    EXPECT_EQ(drags, 1) << "the page hears once that the press became a drag";
    EXPECT_FLOAT_EQ(ListRect().min.x, 200.f - 300.f) << "the list follows the pointer's 300 units";
    // Back over the button (it moved with the list) and let go: a drag is not a click.
    input().PointerMove(1, {50.f, 500.f});
    input().PointerUp(1, {50.f, 500.f});
    Frames(2);
    EXPECT_EQ(clicks, 0) << "the release after a drag clicked the button it began on";
    EXPECT_FALSE(scroll->dragging());

    // A tap that barely moves is still a click.
    input().PointerDown(1, {60.f, 500.f});
    Frames(1);
    input().PointerMove(1, {65.f, 500.f});
    Frames(1);
    input().PointerUp(1, {65.f, 500.f});
    Frames(1);
    EXPECT_EQ(clicks, 1) << "a short tap on a list button should click";
    EXPECT_EQ(drags, 1) << "a tap is not a drag";
    EXPECT_FLOAT_EQ(ListRect().min.x, -100.f) << "a tap does not scroll";
}

TEST_F(ScrollRectTest, APressOnAPopupOverTheListDoesNotDragIt) {
    Build(3000.f);
    auto* popupCanvas = MakeCanvas("Popup", 5);
    MakeImage("PopupPanel", popupCanvas, {700.f, 500.f}, {400.f, 300.f});
    input().PointerDown(1, {700.f, 500.f});
    Frames(1);
    input().PointerMove(1, {300.f, 500.f});
    Frames(1);
    EXPECT_FALSE(scroll->dragging());
    EXPECT_FLOAT_EQ(ListRect().min.x, 200.f);
    input().PointerUp(1, {300.f, 500.f});
    Frames(1);
}

} // namespace
