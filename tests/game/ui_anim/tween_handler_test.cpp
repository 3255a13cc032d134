// The effect component (slide, scale, fade, fill in and out) and the page handler that plays the
// entrances of its elements, driven by frames of game time.
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/ui_anim/page_anim_handler.h"
#include "game/ui_anim/tween_handler.h"
#include "tests/game/ui_anim/ui_anim_fixture.h"

#include <algorithm>

using namespace engine;
using namespace game;
using ui_anim_testing::kDt;
using Effect = TweenHandler::e_EffectType;
using Side = TweenHandler::e_SlideFrom;

namespace {

// Drives TweenHandler elements by calling Call_Anim and Reverse_Anim directly, stepping frames of
// 1/64 s and reading back the position, scale, colour or fill the tweens have written. The last
// case leaves the entrances to a PageAnimHandler instead. Effected builds its element inactive,
// because enabling is the moment a handler captures the design values and puts the element at
// rest. The order is therefore fields first, then enable, then entrance, then exit. Where counting
// or timing tweens matters, the cases read the start record that the fixture switches on.
class TweenHandlerTest : public ui_anim_testing::UiAnimTest {
protected:
    // An element with an effect component configured by `setup`, enabled afterwards (as a scene
    // builder sets design-time fields before the element first wakes).
    template <class F> TweenHandler* Effected(const char* name, Vector2 anchored, F setup, bool withText = false) {
        GameObject* go = GameObject::Create(name, canvas);
        // Has to happen before the handler is added. Enabling captures position and colour and
        // applies the rest state, so a handler that woke before setup ran would do both with its
        // default fields.
        go->SetActive(false);
        go->AddComponent<RectTransform>()->anchoredPosition = anchored;
        // The element gets one graphic or the other. With withText there is no Image for ImageOf
        // to find. Both colours start at alpha 1, which a fade captures before it turns the
        // element transparent.
        if (withText)
            go->AddComponent<Text>()->color = {0.2f, 0.4f, 0.6f, 1.f};
        else
            go->AddComponent<Image>()->color = {0.9f, 0.8f, 0.7f, 1.f};
        auto* h = go->AddComponent<TweenHandler>();
        setup(*h);
        // The handler wakes inside this call, so callers can check the rest state straight away
        // without running a frame.
        go->SetActive(true);
        return h;
    }
    static Vector2 Anchored(TweenHandler* h) { return h->GetComponent<RectTransform>()->anchoredPosition; }
    static Image* ImageOf(TweenHandler* h) { return h->GetComponent<Image>(); }
};

// The slide covers 1700 units, from -1500 to 200, so half way is -1500 + 850 = -650 in both
// directions. The delay applies to the entrance only.
TEST_F(TweenHandlerTest, ASlideFromTheLeftStartsOffScreenComesBackAndLeavesWithoutDelay) {
    auto* h = Effected("Panel", {200.f, 40.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::Slide;
        t.m_SlideFrom = Side::Left;
        t.effectType = EaseType::linear;
        t.mf_Time = 0.5f;
        t.mf_Delay = 0.25f;
    });
    EXPECT_EQ(Anchored(h), (Vector2{-1500.f, 40.f})) << "at rest off screen";
    EXPECT_EQ(h->mv_PosVec, (Vector2{200.f, 40.f})) << "design position captured";
    h->Call_Anim();
    Run(0.25f);
    EXPECT_EQ(Anchored(h), (Vector2{-1500.f, 40.f})) << "waits out mf_Delay";
    Run(0.25f);
    EXPECT_NEAR(Anchored(h).x, -650.f, 0.5f) << "half way on a linear slide";
    Run(0.25f);
    EXPECT_EQ(Anchored(h), (Vector2{200.f, 40.f}));
    h->Reverse_Anim();
    Run(0.25f);
    EXPECT_NEAR(Anchored(h).x, -650.f, 0.5f) << "the exit runs at once over mf_Time";
    Run(0.25f);
    EXPECT_EQ(Anchored(h), (Vector2{-1500.f, 40.f}));
}

// The off-screen value replaces the coordinate on the slide's axis and is not added to it: from
// (200, 40), Left gives x = -1500, not -1300, and Up gives y = 1500 with x still 200.
TEST_F(TweenHandlerTest, EverySideHasItsOwnOffScreenPositionAndNoneDoesNotMove) {
    struct Case {
        Side side;
        Vector2 offScreen;
    } cases[] = {{Side::Left, {-1500.f, 40.f}},
                 {Side::Right, {1500.f, 40.f}},
                 {Side::Up, {200.f, 1500.f}},
                 {Side::Down, {200.f, -1500.f}},
                 {Side::None, {200.f, 40.f}}};
    for (const Case& c : cases) {
        auto* h = Effected("Panel", {200.f, 40.f}, [&](TweenHandler& t) {
            t.m_EffectType = Effect::Slide;
            t.m_SlideFrom = c.side;
            t.mf_Time = 0.25f;
        });
        const int side = static_cast<int>(c.side);
        EXPECT_EQ(Anchored(h), c.offScreen) << "side " << side << " at rest";
        h->Call_Anim();
        // Twice mf_Time, so the slide is over with frames to spare.
        Run(0.5f);
        EXPECT_EQ(Anchored(h), (Vector2{200.f, 40.f})) << "side " << side << " shown";
        h->Reverse_Anim();
        Run(0.5f);
        EXPECT_EQ(Anchored(h), c.offScreen) << "side " << side << " gone";
        // The record covers both calls, so an empty one shows that neither the entrance nor the
        // exit created a tween, which the unchanged position alone would not prove.
        if (c.side == Side::None) {
            EXPECT_TRUE(StartsOf(h->gameObject()).empty()) << "no slide, no tween";
        }
        Destroy(h->gameObject());
        Frames(1, kDt);
    }
}

// Enabling captures the current position afresh, wherever the element happens to be. After the
// exit x is -1500, so the next entrance runs from -1500 to -1500 and shows nothing.
TEST_F(TweenHandlerTest, ASlideEnabledAgainWhileOffScreenTakesThatAsItsDesignPosition) {
    auto* h = Effected("Panel", {200.f, 40.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::Slide;
        t.m_SlideFrom = Side::Left;
        t.mf_Time = 0.25f;
    });
    h->Call_Anim();
    Run(0.5f);
    h->Reverse_Anim();
    Run(0.5f);
    h->gameObject()->SetActive(false);
    h->gameObject()->SetActive(true);
    EXPECT_EQ(h->mv_PosVec, (Vector2{-1500.f, 40.f}));
    h->Call_Anim();
    Run(0.5f);
    EXPECT_EQ(Anchored(h), (Vector2{-1500.f, 40.f})) << "a later entrance leaves it off screen";
}

// The entrance follows effectType, mf_Time and mf_Delay; the exit uses none of them.
TEST_F(TweenHandlerTest, AScaleGrowsOnItsEasingAndAlwaysShrinksLinearlyInATenth) {
    auto* h = Effected("Badge", {0.f, 0.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::Scale;
        t.effectType = EaseType::easeOutBack;
        t.mf_Time = 0.5f;
        t.mf_Delay = 0.25f;
    });
    Transform* tr = h->transform();
    EXPECT_EQ(tr->localScale(), Vec3::zero) << "at rest";
    h->Call_Anim();
    // The delay plus half of mf_Time. easeOutBack overshoots before it settles, so the expected
    // scale is computed with Ease rather than written as 0.5.
    Run(0.25f + 0.25f);
    const float mid = Ease(EaseType::easeOutBack, 0.5f);
    EXPECT_NEAR(tr->localScale().x, mid, 1e-4f) << "grows on its own easing";
    EXPECT_NEAR(tr->localScale().y, mid, 1e-4f);
    Run(0.25f);
    EXPECT_EQ(tr->localScale(), (Vector3{1.f, 1.f, 0.f})) << "x and y to 1, z stays 0";
    h->Reverse_Anim();
    Frames(4, kDt); // 0.0625 s into the 0.1 s shrink
    EXPECT_NEAR(tr->localScale().x, 1.f - 0.625f, 1e-4f) << "linear, whatever the configured easing";
    // Six frames would end at 0.09375 s, short of the 0.1 s shrink; the seventh, at 0.109375 s,
    // passes it.
    Frames(3, kDt);
    EXPECT_EQ(tr->localScale(), Vec3::zero);
    const auto starts = StartsOf(h->gameObject());
    // Must stop the test on failure, since starts[1], the exit, is read next; starts[0] is the
    // entrance.
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_FLOAT_EQ(starts[1].duration, 0.1f);
    EXPECT_EQ(starts[1].startTime, starts[1].createdTime) << "the exit has no delay";
}

TEST_F(TweenHandlerTest, ATextFadeReachesItsAlphaATenthEarlyAndFadesOutAfterItsReverseDelay) {
    auto* h = Effected(
        "Caption", {0.f, 0.f},
        [](TweenHandler& t) {
            t.m_EffectType = Effect::AlphaFade;
            t.mb_IsText = true;
            t.effectType = EaseType::linear;
            t.mf_AlphaVal = 1.f;
            t.mf_Time = 0.5f;
            t.mf_Delay = 0.3f;
            t.mf_RevDelay = 0.25f;
        },
        true);
    Text* text = h->GetComponent<Text>();
    EXPECT_EQ(text->color.a, 0.f) << "at rest";
    EXPECT_EQ(h->mc_Originalcolor, (Color{0.2f, 0.4f, 0.6f, 1.f})) << "colour captured before going transparent";
    h->Call_Anim();
    Run(0.3f + 0.2f);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f) << "half of the 0.4 s fade";
    EXPECT_EQ(text->color.r, 0.2f) << "red, green and blue are kept";
    // Twelve more frames reach 0.6875 s. The single frame after that lands on 0.703125 s, the
    // first one past the end at 0.7 s.
    Run(0.1875f);
    EXPECT_LT(text->color.a, 1.f) << "not there before 0.4 s";
    Frames(1, kDt);
    EXPECT_EQ(text->color.a, 1.f) << "at alpha 1 after 0.4 s plus the delay";
    h->Reverse_Anim();
    Run(0.25f);
    EXPECT_EQ(text->color.a, 1.f) << "waits out mf_RevDelay";
    Run(0.25f);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4f) << "half of the 0.5 s fade out";
    Run(0.25f);
    EXPECT_EQ(text->color.a, 0.f);
}

// The alpha captured on enabling is 1 and the entrance also ends at 1, so the exit tweens from 1
// to 1. On screen the image cuts out at the end instead of fading.
TEST_F(TweenHandlerTest, AnImageFadeKeepsItsAlphaDuringTheExitAndDropsToZeroWhenItEnds) {
    auto* h = Effected("Glow", {0.f, 0.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::AlphaFade;
        t.effectType = EaseType::linear;
        t.mf_AlphaVal = 1.f;
        t.mf_Time = 0.5f;
    });
    Image* image = ImageOf(h);
    h->Call_Anim();
    Run(0.5f);
    ASSERT_EQ(image->color.a, 1.f);
    h->Reverse_Anim();
    // Keeps the minimum over the frames, so a brief dip fails the test as well as a wrong last
    // value.
    float lowest = 1.f;
    for (int i = 0; i < 31; ++i) { // up to a frame before the 0.5 s exit ends
        Frames(1, kDt);
        lowest = std::min(lowest, image->color.a);
    }
    EXPECT_EQ(lowest, 1.f) << "tweens from its alpha to the alpha it had when enabled";
    Frames(2, kDt);
    EXPECT_EQ(image->color.a, 0.f) << "the completion sets it to 0";
}

// No frame runs between either call and its check, so the image has to be switched inside the call
// itself, not by a tween that starts later.
TEST_F(TweenHandlerTest, ABackgroundImageIsOnFromTheStartOfTheEntranceUntilTheStartOfTheExit) {
    auto* h = Effected("Backdrop", {0.f, 0.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::Scale;
        t.mb_isBG = true;
        t.mf_Time = 0.5f;
        t.mf_Delay = 1.f;
    });
    Image* image = ImageOf(h);
    EXPECT_FALSE(image->enabled()) << "off at rest";
    h->Call_Anim();
    EXPECT_TRUE(image->enabled()) << "on at once, before the delay";
    // Long enough for the 1 s delay and the 0.5 s growth, so the exit begins from a finished
    // entrance.
    Run(2.f);
    h->Reverse_Anim();
    EXPECT_FALSE(image->enabled()) << "off at the start of the exit";
}

// The added fade has its own length. At 0.25 s the slide is half way, at 1500 - 650 = 850, while
// the 0.4 s fade is 0.625 done, giving 0.8 * 0.625 = 0.5.
TEST_F(TweenHandlerTest, AWithAlphaFadeElementFadesItsImageBesideItsSlide) {
    auto* h = Effected("Card", {200.f, 40.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::Slide;
        t.m_SlideFrom = Side::Right;
        t.mb_WithAlphaFade = true;
        t.effectType = EaseType::linear;
        t.mf_AlphaVal = 0.8f;
        t.mf_Time = 0.5f;
    });
    Image* image = ImageOf(h);
    EXPECT_EQ(image->color.a, 0.f);
    h->Call_Anim();
    Run(0.25f);
    EXPECT_EQ(Tween::Count(h->gameObject()), 2) << "slide and fade run side by side";
    EXPECT_NEAR(Anchored(h).x, 850.f, 0.5f);
    EXPECT_NEAR(image->color.a, 0.8f * 0.25f / 0.4f, 1e-4f) << "fades over 0.4 s";
    Run(0.25f);
    EXPECT_EQ(image->color.a, 0.8f);
    EXPECT_EQ(Anchored(h), (Vector2{200.f, 40.f}));
}

// One cycle up and down takes twice mf_Time, 1 s. The sample at 1.125 s is a quarter of the way
// up, 0.8 * 0.25 = 0.2, and the one at 5.375 s three quarters up, 0.6.
TEST_F(TweenHandlerTest, APingPongFillFillsAndEmptiesWithoutEnd) {
    auto* h = Effected("Bar", {0.f, 0.f}, [](TweenHandler& t) {
        t.m_EffectType = Effect::ImageFill;
        t.loopType = LoopType::pingPong;
        t.effectType = EaseType::linear;
        t.mf_FillVal = 0.8f;
        t.mf_Time = 0.5f;
    });
    Image* image = ImageOf(h);
    EXPECT_EQ(image->fillAmount, 0.f) << "empty at rest";
    h->Call_Anim();
    const struct {
        float at, fill;
    } samples[] = {{0.25f, 0.4f}, {0.5f, 0.8f}, {0.75f, 0.4f}, {1.125f, 0.2f}, {5.375f, 0.6f}};
    float now = 0.f;
    for (const auto& s : samples) {
        // Run takes a length, not a clock time, so each step is the gap since the previous sample.
        // The gaps are whole numbers of frames, so no rounding builds up.
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(image->fillAmount, s.fill, 1e-4f) << "fill at " << s.at << " s";
    }
    EXPECT_EQ(Tween::Count(h->gameObject()), 1) << "still running";
    // Starting the exit does not cancel the endless loop, which is why the count rises instead of
    // staying at 1.
    h->Reverse_Anim();
    EXPECT_EQ(Tween::Count(h->gameObject()), 2) << "the exit's value tween runs beside the loop";
}

TEST_F(TweenHandlerTest, ThePagePlaysItsActiveElementsOnceASecondAfterItFirstWakes) {
    GameObject* page = Page("ShopPage");
    auto makeChild = [&](const char* name, bool active) {
        GameObject* go = Element(name, page, {100.f, 0.f});
        go->SetActive(active);
        // The page is still inactive, so the handler cannot wake here and its fields may be set
        // after it is added.
        auto* h = go->AddComponent<TweenHandler>();
        h->m_EffectType = Effect::Slide;
        h->m_SlideFrom = Side::Down;
        h->mf_Time = 0.25f;
        return h;
    };
    TweenHandler* shown = makeChild("Offer", true);
    TweenHandler* hidden = makeChild("Locked", false);
    TweenHandler* own = page->AddComponent<TweenHandler>();
    own->m_EffectType = Effect::Scale;
    own->mf_Time = 0.25f;
    auto* handler = page->AddComponent<PageAnimHandler>();
    page->SetActive(true);
    ASSERT_EQ(handler->Tween_Objs.size(), 2u) << "the page's own effect and its active child";
    Run(0.9f);
    EXPECT_TRUE(tweens().records().empty()) << "nothing before 1 s";
    // Run rounded 0.9 s to 58 frames, so this reaches 1.40625 s, past the 1 s wait and the 0.25 s
    // effects.
    Run(0.5f);
    EXPECT_EQ(Anchored(shown), (Vector2{100.f, 0.f})) << "the active child came in";
    EXPECT_EQ(page->transform()->localScale(), (Vector3{1.f, 1.f, 0.f})) << "the page's own effect came in";
    // Waking now captures its position and sends it off screen, but no entrance follows to bring
    // it back.
    hidden->gameObject()->SetActive(true);
    Run(1.5f);
    EXPECT_EQ(Anchored(hidden), (Vector2{100.f, -1500.f})) << "an element inactive when the page woke is not played";

    page->SetActive(false);
    page->SetActive(true);
    EXPECT_EQ(Anchored(shown), (Vector2{100.f, -1500.f})) << "back at rest";
    Run(2.f);
    EXPECT_EQ(Anchored(shown), (Vector2{100.f, -1500.f})) << "no second entrance by itself";
    Destroy(hidden->gameObject());
    Frames(1, kDt);
    // No frame runs between the two calls, so the zero scale at the end shows the exit prevailing
    // over the entrance requested just before it.
    handler->Call_TweenIn(); // the page's controls can still call it; gone elements are skipped
    handler->Call_TweenOut();
    Run(1.f);
    EXPECT_EQ(page->transform()->localScale(), (Vector3{0.f, 0.f, 0.f})) << "exit after entrance";
}

} // namespace
