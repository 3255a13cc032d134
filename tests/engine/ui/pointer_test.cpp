// Pointer presses through the frame's input step: the topmost raycast target takes the press,
// buttons click on release over themselves, and the test driver taps by name.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using ui_testing::MakeCanvas;
using ui_testing::MakeImage;

namespace {

// Counts the pointer hooks its object receives.
class PressProbe : public Component {
public:
    int downs = 0;
    int ups = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
};

class PointerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = MakeCanvas();
    }
    // The image gives the button a graphic that can be hit. The listener keeps the clicks pointer,
    // so the counter must live as long as the button can still be clicked.
    Button* MakeButton(const char* name, Vector2 centre, int* clicks) {
        Image* image = MakeImage(name, canvas, centre, {200.f, 100.f});
        auto* button = image->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }
    InputState& input() { return engine->Service<InputState>(); }
    GameObject* canvas = nullptr;
};

TEST_F(PointerTest, AButtonClicksOnReleaseOverItselfOnly) {
    int clicks = 0;
    MakeButton("PlayBtn", {500.f, 500.f}, &clicks);
    input().PointerDown(1, {500.f, 500.f});
    // Input is handled in the frame's input step, so each press and release needs a frame of its
    // own before its effect can be checked.
    Frames(1);
    EXPECT_EQ(clicks, 0) << "no click on the press";
    // Slightly off the press point but still inside the button, which spans 400 to 600 by 450 to
    // 550. A small drag must not cancel the click.
    input().PointerUp(1, {510.f, 490.f});
    Frames(1);
    EXPECT_EQ(clicks, 1) << "release over the same button clicks";

    input().PointerDown(1, {500.f, 500.f});
    Frames(1);
    input().PointerUp(1, {1500.f, 500.f}); // dragged off
    Frames(1);
    EXPECT_EQ(clicks, 1) << "release elsewhere does not click";

    // The reverse of the drag before: a click needs the press as well as the release on the same
    // button.
    input().PointerDown(1, {1500.f, 500.f}); // pressed elsewhere, released over the button
    Frames(1);
    input().PointerUp(1, {500.f, 500.f});
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ACoveringElementTakesThePressAndPassThroughGraphicsDoNot) {
    int clicks = 0;
    MakeButton("LevelBtn", {500.f, 500.f}, &clicks);
    // The lock spans 470 to 530 in x, so it hides the button's centre, while 420 is still on the
    // button and clear of the lock.
    Image* lock = MakeImage("Lock", canvas, {500.f, 500.f}, {60.f, 60.f}); // a later sibling draws on top
    auto* lockProbe = lock->gameObject()->AddComponent<PressProbe>();

    EXPECT_TRUE(UiTestDriver::TapAt(*engine, {500.f, 500.f}).ok);
    EXPECT_EQ(clicks, 0) << "the lock covers the button's centre";
    EXPECT_EQ(lockProbe->downs, 1);
    EXPECT_EQ(lockProbe->ups, 1);

    UiTestDriver::TapAt(*engine, {420.f, 500.f}); // outside the lock
    EXPECT_EQ(clicks, 1);

    lock->raycastTarget = false;
    UiTestDriver::TapAt(*engine, {500.f, 500.f});
    EXPECT_EQ(clicks, 2) << "a graphic without raycastTarget lets the press through";
    EXPECT_EQ(lockProbe->downs, 1);

    // Shrunk to nothing (a pop still waiting at scale 0), the lock sits as a point on the
    // button's centre: a press exactly there still reaches the button.
    lock->raycastTarget = true;
    lock->transform()->SetLocalScale({0.f, 0.f, 1.f});
    // The centre is the one point where a box of zero size could still count as hit, because a
    // test with inclusive edges would accept it.
    UiTestDriver::TapAt(*engine, {500.f, 500.f});
    EXPECT_EQ(clicks, 3) << "a collapsed element covers nothing; clicks expected 3, found " << clicks;
    EXPECT_EQ(lockProbe->downs, 1) << "the collapsed lock took a press";
}

TEST_F(PointerTest, DisabledImagesInactiveObjectsAndNonInteractableButtonsTakeNoClick) {
    // The press and the click are separate: the image decides whether the object is hit at all,
    // the button whether that becomes a click. So a disabled button still hears the press, while a
    // disabled image hears nothing.
    struct Case {
        const char* what;
        void (*change)(Button&);
        int clicks;
        int downs;
    } cases[] = {
        {"interactable", [](Button&) {}, 1, 1},
        {"not interactable: pressed, never clicked", [](Button& b) { b.interactable = false; }, 0, 1},
        {"image disabled", [](Button& b) { b.GetComponent<Image>()->SetEnabled(false); }, 0, 0},
        {"object inactive", [](Button& b) { b.gameObject()->SetActive(false); }, 0, 0},
        {"button component disabled", [](Button& b) { b.SetEnabled(false); }, 0, 1},
    };
    for (const Case& c : cases) {
        int clicks = 0;
        Button* button = MakeButton(c.what, {960.f, 540.f}, &clicks);
        // Sits on the same object as the button, so it counts presses even when the button ignores
        // them.
        auto* probe = button->gameObject()->AddComponent<PressProbe>();
        c.change(*button);
        UiTestDriver::TapAt(*engine, {960.f, 540.f});
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(probe->downs, c.downs) << c.what;
        Destroy(button->gameObject());
        // Destroy takes effect at the end of a frame. Without this one the old button would still
        // be at the same spot when the next case taps it, and its listener would point to a
        // counter that has gone out of scope.
        Frames(1);
    }
}

TEST_F(PointerTest, APressOnAButtonsLabelGoesToTheButtonAndTheLabel) {
    int clicks = 0;
    Button* button = MakeButton("PlayBtn", {500.f, 500.f}, &clicks);
    auto* buttonProbe = button->gameObject()->AddComponent<PressProbe>();
    auto* label = GameObject::Create("Label", button->gameObject());
    // The label fills its parent and draws over it, so the tap hits the label first. The click
    // must still reach the button, or a caption would make its own button dead.
    label->AddComponent<RectTransform>()->Stretch();
    label->AddComponent<Text>()->text = "PLAY";
    auto* labelProbe = label->AddComponent<PressProbe>();
    UiTestDriver::TapAt(*engine, {500.f, 500.f});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(labelProbe->downs, 1) << "the label was hit";
    EXPECT_EQ(buttonProbe->downs, 1) << "and the button above it hears the press too";
    EXPECT_EQ(buttonProbe->ups, 1);
}

TEST_F(PointerTest, HigherSortingOrderCanvasesAreOnTop) {
    int low = 0, high = 0;
    MakeButton("Low", {960.f, 540.f}, &low);
    auto* overlay = MakeCanvas("Overlay", 5);
    auto* image = MakeImage("High", overlay, {960.f, 540.f}, {100.f, 100.f});
    image->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++high; });
    // Created last but with the lowest order, so creation order alone would put it on top and the
    // tap would miss the button.
    auto* under = MakeCanvas("Under", -5); // enabled last, drawn first
    MakeImage("Under", under, {960.f, 540.f}, {100.f, 100.f});
    UiTestDriver::TapAt(*engine, {960.f, 540.f});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // The list runs from the bottom canvas to the top one. The fixture's own canvas is the one in
    // the middle, between -5 and 5.
    const auto& order = engine->Service<UiSystem>().Canvases();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->gameObject()->name, "Under");
    EXPECT_EQ(order[2]->gameObject()->name, "Overlay");
}

TEST_F(PointerTest, NamedListenersReceiveTheButtonsName) {
    std::vector<std::string> names;
    for (const char* name : {"RetryBtn", "HomeBtn"}) {
        // The buttons are centred at 300 and 900 and are 200 wide, so neither covers the other.
        Image* image = MakeImage(name, canvas, {name[0] == 'R' ? 300.f : 900.f, 300.f}, {200.f, 100.f});
        image->gameObject()->AddComponent<Button>()->AddNamedListener(
            [&](const std::string& n) { names.push_back(n); });
    }
    // Tapped in the opposite order to their creation, so the list shows which button was pressed
    // and not which was added first.
    EXPECT_TRUE(UiTestDriver::Tap(*engine, "HomeBtn").ok);
    EXPECT_TRUE(UiTestDriver::Tap(*engine, "RetryBtn").ok);
    EXPECT_EQ(names, (std::vector<std::string>{"HomeBtn", "RetryBtn"}));
}

TEST_F(PointerTest, TapByNameFindsOnlyVisibleTappableElements) {
    int clicks = 0;
    Button* button = MakeButton("PlayBtn", {500.f, 500.f}, &clicks);
    // The page is switched off, not the button itself: an inactive parent is enough to make
    // PageBtn untappable.
    auto* hiddenPage = GameObject::Create("Page", canvas);
    hiddenPage->SetActive(false);
    MakeImage("PageBtn", hiddenPage, {700.f, 700.f}, {100.f, 100.f});
    // 100 wide and centred at -1500, so no part of it reaches the canvas.
    Image* offScreen = MakeImage("OffBtn", canvas, {-1500.f, 500.f}, {100.f, 100.f});
    Image* passThrough = MakeImage("Decor", canvas, {300.f, 300.f}, {100.f, 100.f});
    passThrough->raycastTarget = false;
    (void)offScreen;

    struct Case {
        const char* name;
        const char* why;
    } misses[] = {{"Nothing", "no object named 'Nothing'"},
                  {"PageBtn", "'PageBtn' is not active"},
                  {"OffBtn", "'OffBtn' shows no tappable graphic on a canvas"},
                  {"Decor", "'Decor' shows no tappable graphic on a canvas"}};
    for (const Case& c : misses) {
        const TapOutcome o = UiTestDriver::Tap(*engine, c.name);
        EXPECT_FALSE(o.ok) << c.name;
        // The texts are compared word for word, so a change to the driver's wording needs a change
        // here too.
        EXPECT_EQ(o.error, c.why);
    }
    const TapOutcome o = UiTestDriver::Tap(*engine, "PlayBtn");
    EXPECT_TRUE(o.ok) << o.error;
    EXPECT_EQ(o.pressed.get(), button->gameObject());
    // Exactly one click in total, so the failed taps before it did not press the button either.
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, HoldKeepsThePointerDownForTheGivenTime) {
    Image* image = MakeImage("GasBtn", canvas, {200.f, 200.f}, {100.f, 100.f});
    auto* probe = image->gameObject()->AddComponent<PressProbe>();
    // Unscaled time is read so that the measured span does not depend on the time scale.
    const float before = engine->time().unscaledTime;
    const TapOutcome o = UiTestDriver::Hold(*engine, "GasBtn", 0.5f);
    ASSERT_TRUE(o.ok) << o.error;
    // One press and one release for the whole hold: the frames in between must not repeat the
    // press.
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_NEAR(engine->time().unscaledTime - before, 0.5f + UiTestDriver::kFrame, 1e-3f)
        << "down for 0.5 s, then one frame for the release";
}

TEST_F(PointerTest, VisibilityFollowsActivityAreaAndTransparency) {
    Image* shown = MakeImage("Shown", canvas, {200.f, 200.f}, {100.f, 100.f});
    Image* clear = MakeImage("Clear", canvas, {400.f, 200.f}, {100.f, 100.f});
    clear->color.a = 0.f;
    Image* squashed = MakeImage("Squashed", canvas, {600.f, 200.f}, {100.f, 100.f});
    // Scaled to nothing in both directions: still active and opaque, but with no area to show.
    squashed->transform()->SetLocalScale({0.f, 0.f, 1.f});
    Image* hidden = MakeImage("Hidden", canvas, {800.f, 200.f}, {100.f, 100.f});
    hidden->gameObject()->SetActive(false);
    GameObject::Create("Prop"); // not an interface element: visible when active
    (void)shown;
    struct Case {
        const char* name;
        bool visible;
    } cases[] = {{"Shown", true},   {"Clear", false}, {"Squashed", false},
                 {"Hidden", false}, {"Prop", true},   {"Missing", false}};
    // Asked right after the set-up without running a frame, so the answer has to follow the
    // objects' present state. A name that does not exist counts as not visible.
    for (const Case& c : cases)
        EXPECT_EQ(UiTestDriver::IsVisible(c.name), c.visible) << c.name;
}

} // namespace
