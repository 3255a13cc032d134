// The small effects: press punches and dips through the real pointer path, the endless pulse,
// the title glint's sweeps and jumps, and the gradient over a graphic's vertices.
#include "engine/input/input.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/ui_anim/button_click_effect.h"
#include "game/ui_anim/gradient.h"
#include "game/ui_anim/ping_pong_anim.h"
#include "game/ui_anim/title_glow_animation.h"
#include "game/ui_anim/ui_button_click_animation.h"
#include "tests/game/ui_anim/ui_anim_fixture.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace game;
using ui_anim_testing::kDt;

namespace {

// Drives the effects through the engine and reads back scales, positions and vertex colours.
// Presses go through InputState at the canvas centre, where Pressable puts its element, and Press
// steps one frame so the event has been handled when it returns. That frame counts in the timings:
// with kDt at 1/64 s, a release comes at least 1/64 s after its press. Tween::Count tells what is
// alive now, waiting tweens included, while the start records also keep tweens that have ended.
// The gradient tests build on the same fixture and read vertices without stepping a frame.
class SmallEffectsTest : public ui_anim_testing::UiAnimTest {
protected:
    // A 200 × 100 button-like element at the canvas centre.
    GameObject* Pressable(const char* name) {
        GameObject* go = Element(name, canvas);
        go->GetComponent<RectTransform>()->sizeDelta = {200.f, 100.f};
        return go;
    }
    void Press(bool down) {
        auto& input = engine->Service<InputState>();
        if (down)
            input.PointerDown(1, {960.f, 540.f});
        else
            input.PointerUp(1, {960.f, 540.f});
        Frames(1, kDt);
    }
    static int CountOf(const std::vector<TweenRecord>& starts, TweenKind kind) {
        return static_cast<int>(std::count_if(starts.begin(), starts.end(), [&](auto& r) { return r.kind == kind; }));
    }
};

TEST_F(SmallEffectsTest, APressPunchesTheVerticalScaleAndASecondPressDuringThePunchDoesNothing) {
    GameObject* button = Pressable("PlayBtn");
    button->AddComponent<ButtonClickEffect>();
    Frames(1, kDt); // Start finds the image
    Press(true);
    Press(false); // one frame into the 0.2 s punch: near its first peak
    EXPECT_EQ(Tween::Count(button), 1) << "the punch runs";
    EXPECT_GT(button->transform()->localScale().y, 1.2f) << "the vertical scale shakes";
    EXPECT_EQ(button->transform()->localScale().x, 1.f) << "only the vertical scale";
    Frames(3, kDt);
    // Handled 5/64 s, about 0.078, after the punch began, so the punch is still running and the
    // effect must ignore this press.
    Press(true); // about 0.08 s into the 0.2 s punch
    Press(false);
    Run(0.25f);
    EXPECT_EQ(CountOf(StartsOf(button), TweenKind::Punch), 1) << "the second press started nothing";
    EXPECT_EQ(button->transform()->localScale(), Vec3::one) << "settled back";
    // The records still hold the first punch, so a new one brings the count to 2.
    Press(true);
    Press(false);
    Run(0.25f);
    EXPECT_EQ(CountOf(StartsOf(button), TweenKind::Punch), 2) << "a press after the punch punches again";
}

TEST_F(SmallEffectsTest, AButtonWithAnotherTweenOrAnImageTakingNoPressesDoesNotPunch) {
    GameObject* pulsing = Pressable("PulseBtn");
    pulsing->AddComponent<ButtonClickEffect>();
    // The 1 s delay keeps this tween waiting through the whole check, which takes about 0.55 s. An
    // effect that looked just at moving tweens would punch here.
    Tween::ScaleTo(pulsing, {.x = 1.1f, .time = 5.f, .delay = 1.f}); // waiting still counts
    Frames(1, kDt);
    Press(true);
    Press(false);
    Run(0.5f);
    EXPECT_EQ(CountOf(StartsOf(pulsing), TweenKind::Punch), 0);

    // A press that lands on a label over the button reaches neither the button's own image nor
    // its effect, so the effect's own check is called directly.
    GameObject* mute = Pressable("MuteBtn");
    auto* effect = mute->AddComponent<ButtonClickEffect>();
    Frames(1, kDt);
    mute->GetComponent<Image>()->raycastTarget = false;
    effect->OnPointerDown({});
    Run(0.5f);
    EXPECT_EQ(CountOf(StartsOf(mute), TweenKind::Punch), 0);
}

// The press creates both tweens at once: a 0.1 s dip to 0.9, and a 0.25 s bounce back that waits
// 0.1 s for the dip to end. That is why two tweens are alive after the release although it starts
// none.
TEST_F(SmallEffectsTest, APressDipsToNinetyPercentAndBouncesBackAfterATenth) {
    GameObject* button = Pressable("GarageBtn");
    button->AddComponent<UIButtonClickAnimation>();
    Press(true);
    Frames(3, kDt); // 3/64 s into the dip
    // 3/64 s is 0.046875 s of the 0.1 s dip, so x should be 0.953125.
    EXPECT_NEAR(button->transform()->localScale().x, 1.f - 0.1f * (3.f / 64.f) / 0.1f, 1e-4f) << "linear dip";
    Press(false);
    EXPECT_EQ(Tween::Count(button), 2) << "the release starts nothing";
    // The release took a frame as well: 3 + 1 + 12 = 16 frames, or 0.25 s. Less the 0.1 s delay
    // that leaves 0.15 s, a fraction of 0.6 of the bounce.
    Frames(12, kDt); // 16/64 s after the press: 0.15 s into the bounce back
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f + 0.1f * Ease(EaseType::easeOutBounce, 0.15f / 0.25f), 1e-4f);
    Run(0.25f);
    EXPECT_EQ(button->transform()->localScale(), Vec3::one);
    const auto starts = StartsOf(button);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1].startTime - starts[1].createdTime, 0.1, 1e-6);
}

TEST_F(SmallEffectsTest, ThePulseGrowsAndShrinksForeverAtItsSpeedAfterItsDelay) {
    GameObject* go = Element("WatchVideoBtn", canvas);
    // Kept inactive until the fields are set, because enabling the pulse is what schedules it.
    go->SetActive(false);
    auto* pulse = go->AddComponent<PingPongAnim>();
    pulse->ScaleVal = 1.3f;
    pulse->AnimSpeed = 0.5f;
    pulse->delay = 0.5f;
    go->SetActive(true);
    Run(0.45f);
    EXPECT_EQ(Tween::Count(go), 0) << "nothing before the delay";
    Run(0.1f);
    ASSERT_EQ(Tween::Count(go), 1);
    // The speed applies to the combined x and y distance: sqrt(2 × 0.3 × 0.3) is about 0.424, and
    // at 0.5 per second one leg takes about 0.85 s.
    const float distance = std::sqrt(2.f * 0.3f * 0.3f); // x and y from 1 to 1.3
    ASSERT_EQ(StartsOf(go).size(), 1u);
    EXPECT_NEAR(StartsOf(go)[0].duration, distance / 0.5f, 1e-4f) << "duration from the distance and speed";
    float highest = 0.f, lowest = 2.f;
    // 4 s covers more than two full rounds of about 1.7 s each, so both ends of the pulse are
    // sampled.
    for (int i = 0; i < 64 * 4; ++i) {
        Frames(1, kDt);
        highest = std::max(highest, go->transform()->localScale().x);
        lowest = std::min(lowest, go->transform()->localScale().x);
    }
    // Frames sample the ease-out curve near its steep end on the way back, so the low point is
    // seen only roughly; the high point, where the curve flattens, closely.
    EXPECT_NEAR(highest, 1.3f, 2e-3f);
    EXPECT_TRUE(lowest >= 1.f - 1e-6f && lowest < 1.05f) << "expected back down to 1, found " << lowest;
    EXPECT_EQ(Tween::Count(go), 1) << "the pulse never ends";
    EXPECT_EQ(go->transform()->localScale().z, 1.f) << "z is not pulsed";
}

// Toggling the component must not schedule anything while the parent is inactive; with no delay, a
// pulse would show up well within the first second. Activating the parent then schedules it
// without another call.
TEST_F(SmallEffectsTest, APulseEnabledInsideAnInactiveParentIsNotScheduled) {
    GameObject* parent = Element("Popup", canvas);
    parent->SetActive(false);
    GameObject* go = Element("OkBtn", parent);
    auto* pulse = go->AddComponent<PingPongAnim>();
    pulse->delay = 0.f;
    pulse->SetEnabled(false);
    pulse->SetEnabled(true);
    Run(1.f);
    EXPECT_FALSE(pulse->IsInvoking(&PingPongAnim::TweenButton));
    EXPECT_EQ(Tween::Count(go), 0);
    parent->SetActive(true);
    Run(0.25f);
    EXPECT_EQ(Tween::Count(go), 1) << "scheduled once the element is enabled in an active hierarchy";
}

// The glint's local x over its first cycles, sampled every frame.
struct Glint {
    float delay;
    // With a sweep from -300 to 300 in 1 s, a 0.5 s delay cuts it off half way at x 0, while a 2 s
    // delay lets it arrive and rest at 300 for about a second.
    float maxBeforeJump; // the farthest the sweep gets
    float atFourSeconds; // x two seconds into the first sweep
};

// Sweeps start 2 s and 5 s after activation. The jump back comes the delay's length after a sweep
// starts, so at 2.5 s in the first case and at 4 s in the second.
TEST_F(SmallEffectsTest, TheGlintSweepsFromTwoSecondsOnEveryThreeAndJumpsBackAfterItsDelay) {
    const Glint cases[] = {{0.5f, 0.f, -300.f}, {2.f, 300.f, 300.f}};
    for (const Glint& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay);
        GameObject* go = Element("Glint", canvas, {-300.f, 10.f});
        go->SetActive(false);
        auto* glow = go->AddComponent<TitleGlowAnimation>();
        glow->moveFrom = -300.f;
        glow->moveTo = 300.f;
        glow->time = 1.f;
        glow->delay = c.delay;
        go->SetActive(true);
        auto* rect = go->GetComponent<RectTransform>();
        const double started = Now();
        auto x = [&] { return rect->anchoredPosition.x; };
        Frames(1, kDt); // Start runs in the first frame
        // Waiting against the clock since activation keeps the separate waits from adding up their
        // rounding; the 1e-6 keeps rounding from costing an extra frame.
        while (Now() - started < 2.0 - 1e-6)
            Frames(1, kDt);
        EXPECT_EQ(x(), -300.f) << "still before the first sweep";
        float highest = -1000.f;
        while (Now() - started < 2.0 + c.delay - 1e-6) {
            Frames(1, kDt);
            highest = std::max(highest, x());
        }
        // Covering 600 units in 1 s means about 9.4 per frame on average, so a tolerance of 10
        // allows for one frame of slip.
        EXPECT_NEAR(highest, c.maxBeforeJump, 10.f) << "farthest point before the jump";
        Frames(2, kDt);
        EXPECT_EQ(x(), -300.f) << "jumped back to moveFrom";
        while (Now() - started < 4.0 - 1e-6)
            Frames(1, kDt);
        EXPECT_EQ(x(), -300.f) << "waits for the next sweep";
        // Half a second into the second sweep, x should be near the middle.
        while (Now() - started < 5.5 - 1e-6)
            Frames(1, kDt);
        EXPECT_NEAR(x(), 0.f, 10.f) << "the second sweep started at 5 s";
        EXPECT_EQ(rect->anchoredPosition.y, 10.f) << "only x moves";
        Destroy(go);
        Frames(1, kDt);
    }
}

class GradientTest : public SmallEffectsTest {
protected:
    Gradient* Over(GameObject* go, Gradient::Type type, float offset) {
        auto* g = go->AddComponent<Gradient>();
        g->GradientType = type;
        g->Offset = offset;
        g->StartColor = start;
        g->EndColor = end;
        return g;
    }
    // The two colours differ in all four channels, so a channel left out of the blend, alpha
    // included, would show up.
    const Color32 start{255, 200, 0, 255};
    const Color32 end{0, 40, 100, 128};
};

TEST_F(GradientTest, OffsetZeroPutsEndColorAtTheBottomAndStartColorAtTheTop) {
    GameObject* title = Element("Title", canvas);
    title->GetComponent<RectTransform>()->sizeDelta = {400.f, 100.f};
    Over(title, Gradient::Type::Vertical, 0.f);
    const auto& vertices = title->GetComponent<Image>()->Vertices();
    ASSERT_FALSE(vertices.empty());
    // The rect is 100 high and centred on y 540, so its lower edge is at 490. Any other vertex is
    // expected to carry the top colour.
    const float bottom = 540.f - 50.f;
    for (const UiVertex& v : vertices) {
        const Color32 expected = v.position.y == bottom ? end : start;
        EXPECT_EQ(v.color, expected) << "vertex at y " << v.position.y;
    }
    GameObject* label = Element("Label", canvas);
    label->GetComponent<RectTransform>()->sizeDelta = {400.f, 100.f};
    label->AddComponent<Text>();
    Over(label, Gradient::Type::Horizontal, 0.f);
    for (const UiVertex& v : label->GetComponent<Text>()->Vertices())
        EXPECT_EQ(v.color, v.position.x == 960.f - 200.f ? end : start) << "horizontal: left is EndColor";
}

// The blend is the height fraction minus Offset, held at 0 from below. With 0.5, y 75 of 100 gives
// 0.25 and y 100 gives 0.5, while y 0, 25 and 50 give 0 or less and stay EndColor.
TEST_F(GradientTest, OffsetShiftsTheBlendAndTheLowerHalfTakesEndColorAtOneHalf) {
    GameObject* go = Element("Title", canvas);
    Gradient* g = Over(go, Gradient::Type::Vertical, 0.5f);
    std::vector<UiVertex> vertices;
    for (float y : {0.f, 25.f, 50.f, 75.f, 100.f})
        vertices.push_back({{10.f, y}, {}, {}});
    // Called directly with hand-made vertices, since checking the blend needs points between the
    // edges.
    g->ModifyMesh(vertices);
    EXPECT_EQ(vertices[0].color, end);
    EXPECT_EQ(vertices[1].color, end);
    EXPECT_EQ(vertices[2].color, end) << "the lower half is EndColor";
    EXPECT_EQ(vertices[3].color, Color32::Lerp(end, start, 0.25f));
    EXPECT_EQ(vertices[4].color, Color32::Lerp(end, start, 0.5f)) << "the top only gets half way";
    g->SetEnabled(false);
    // A colour that is neither end of the gradient, so a write by the disabled component would
    // show.
    vertices[0].color = {1, 2, 3, 4};
    g->ModifyMesh(vertices);
    EXPECT_EQ(vertices[0].color, (Color32{1, 2, 3, 4})) << "a disabled gradient leaves the vertices alone";
}

// With no extent along the gradient there is no height or width to take a fraction of. The
// vertices must still come out as EndColor, with no NaN in their positions.
TEST_F(GradientTest, AGraphicWithNoHeightOrWidthIsColouredEndColorThroughout) {
    struct Case {
        Gradient::Type type;
        Vector2 size;
    } cases[] = {{Gradient::Type::Vertical, {300.f, 0.f}}, {Gradient::Type::Horizontal, {0.f, 300.f}}};
    for (const Case& c : cases) {
        GameObject* go = Element("Flat", canvas);
        go->GetComponent<RectTransform>()->sizeDelta = c.size;
        Over(go, c.type, 0.25f);
        const auto& vertices = go->GetComponent<Image>()->Vertices();
        ASSERT_FALSE(vertices.empty());
        for (const UiVertex& v : vertices) {
            EXPECT_EQ(v.color, end) << "type " << static_cast<int>(c.type);
            EXPECT_FALSE(std::isnan(v.position.x) || std::isnan(v.position.y));
        }
    }
}

} // namespace
