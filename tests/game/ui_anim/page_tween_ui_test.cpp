// The page entrance members: the staggered start times they give the tween package (read back
// from its start record), how each member wakes, and the two members that keep their running
// delay in a field.
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/ui_anim/tween_ui_members.h"
#include "tests/game/ui_anim/ui_anim_fixture.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

using namespace engine;
using namespace game;
using ui_anim_testing::kDt;

namespace {

// Runs page members on real pages and compares what the tween package recorded with start times
// worked out by hand. The usual path is to build a page, fill the member's object lists, activate
// it so the member wakes, and step frames until the entrance has created its tweens and they have
// ended. The delays are mostly a running sum over the groups, so an expected number is the start
// value plus the steps of what came before. Records pile up until ClearRecords, so a test that
// plays several entrances either clears them or counts them together.
constexpr float kTol = 1e-4f;

class PageTweenTest : public ui_anim_testing::UiAnimTest {
protected:
    // The delay (start minus creation) of the object's only recorded tween of that kind.
    float DelayOf(const GameObject* go, TweenKind kind) {
        const auto starts = StartsOf(go);
        int found = 0;
        // A missing tween leaves NaN, which also fails the caller's EXPECT_NEAR. With several
        // matches the last one's delay is returned.
        float delay = NAN;
        for (const auto& r : starts)
            if (r.kind == kind) {
                ++found;
                // Subtracted before narrowing to float, so a large clock value costs the delay no
                // precision.
                delay = static_cast<float>(r.startTime - r.createdTime);
            }
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_EQ(found, 1) << "tweens of one kind started on '" << go->name << "': expected 1, found " << found;
        return delay;
    }
    float ImageAlpha(const GameObject* go) { return go->GetComponent<Image>()->color.a; }
};

// The running delay starts at 0.15 s. Drops add 0.2 each (0.15, 0.35), pops add 0.1 each (0.55,
// 0.65, 0.75), which leaves 0.85 for the element from the right. Were the empty entry counted, the
// second drop would start at 0.55.
TEST_F(PageTweenTest, TheEntranceStaggersDropsPopsAndSidesAsInTheWorkedExample) {
    GameObject* page = Page("MenuPage");
    GameObject* drop1 = Element("Drop1", page, {-200.f, 300.f});
    GameObject* drop2 = Element("Drop2", page, {200.f, 300.f});
    GameObject* pops[3] = {Element("Pop1", page), Element("Pop2", page), Element("Pop3", page)};
    GameObject* right = Element("Right", page, {600.f, -100.f});
    auto* menu = page->AddComponent<Menu_TweenUI>();
    menu->MoveObj = {drop1, nullptr, drop2}; // an empty entry adds nothing
    menu->ScaleObj = {pops[0], pops[1], pops[2]};
    menu->MoveObj_FromRight = {right};
    page->SetActive(true);
    EXPECT_EQ(Menu_TweenUI::_instance.get().get(), menu) << "the member that woke last";
    Frames(1, kDt); // the entrance runs on the next frame

    // The canvas centre is (960, 540), so an offset of (600, -100) gives (1560, 440).
    const Vector2 rightHome{960.f + 600.f, 540.f - 100.f};
    auto* rightRect = right->GetComponent<RectTransform>();
    EXPECT_EQ(rightRect->position(), (Vector2{4000.f, rightHome.y}))
        << "a move-from element is placed at its start coordinate (absolute, in canvas units) at once";
    EXPECT_EQ(pops[1]->transform()->localScale(), Vec3::zero) << "pops start from nothing";
    Run(0.75f);
    EXPECT_EQ(rightRect->position(), (Vector2{4000.f, rightHome.y})) << "and waits there out its delay";

    // With one frame and 0.75 s already run, this takes the page to about 2.27 s, past the last
    // tween's end at 0.85 + 0.25 = 1.1 s.
    Run(1.5f);
    struct Expected {
        GameObject* go;
        TweenKind kind;
        float delay;
    } expected[] = {{drop1, TweenKind::Move, 0.15f},    {drop2, TweenKind::Move, 0.35f},
                    {pops[0], TweenKind::Scale, 0.55f}, {pops[1], TweenKind::Scale, 0.65f},
                    {pops[2], TweenKind::Scale, 0.75f}, {right, TweenKind::Move, 0.85f}};
    for (const Expected& e : expected) {
        const float found = DelayOf(e.go, e.kind);
        EXPECT_NEAR(found, e.delay, kTol) << e.go->name << " start: expected " << e.delay << " s, found " << found;
        const auto starts = StartsOf(e.go);
        // The EXPECT in DelayOf does not stop the test, so an empty list must not be indexed here.
        if (!starts.empty()) {
            EXPECT_FLOAT_EQ(starts[0].duration, 0.25f) << e.go->name << " duration";
        }
    }
    EXPECT_EQ(tweens().records().size(), 6u) << "one tween per present element";
    EXPECT_EQ(rightRect->position(), rightHome) << "back where it was designed";
    EXPECT_EQ(drop1->GetComponent<RectTransform>()->position(), (Vector2{760.f, 840.f}));
    EXPECT_EQ(pops[2]->transform()->localScale(), Vec3::one);
}

// Opens a page from its own Update, as a button handler does in the middle of a frame.
class PageOpener : public Component {
public:
    Ref<GameObject> page;
    // Zero doubles as "not opened yet", so the page is opened once and closing it would not reopen
    // it.
    std::uint64_t openedFrame = 0;
    void Update() override {
        if (GameObject* p = page.get(); p && !openedFrame) {
            openedFrame = Time::frameCount();
            p->SetActive(true);
        }
    }
};

// One case hides its page at wake, the other keeps it visible. Both must leave the pop at full
// size in the opening frame and set it to zero in the following one.
TEST_F(PageTweenTest, APageOpenedDuringAFrameEntersOnTheNextFrame) {
    struct Case {
        const char* what;
        std::function<PageTweenUI*(GameObject*)> add;
    } cases[] = {{"pause page (hides at wake)", [](GameObject* go) { return go->AddComponent<Pause_TweenUI>(); }},
                 {"main menu (wakes on enable)", [](GameObject* go) { return go->AddComponent<Menu_TweenUI>(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tweens().ClearRecords();
        GameObject* page = Page("Page");
        GameObject* pop = Element("Pop", page);
        c.add(page)->ScaleObj = {pop};
        auto* opener = GameObject::Create("Opener")->AddComponent<PageOpener>();
        opener->page = page;
        Frames(1, kDt);
        ASSERT_NE(opener->openedFrame, 0u);
        // Still the clock of the frame in which the opener acted, so the entrance's creation time
        // should lie one kDt later.
        const double opened = Now();
        EXPECT_EQ(pop->transform()->localScale(), Vec3::one) << "no entrance yet in the frame that opened it";
        Frames(1, kDt);
        EXPECT_EQ(pop->transform()->localScale(), Vec3::zero) << "the entrance set the pop to 0 on the next frame";
        Run(1.f);
        const auto starts = StartsOf(pop);
        ASSERT_EQ(starts.size(), 1u);
        const double asked = starts[0].createdTime - opened;
        EXPECT_NEAR(asked, kDt, 1e-9) << "entrance expected one frame after opening, found " << asked << " s";
        Destroy(page);
        Destroy(opener->gameObject());
        Frames(1, kDt);
    }
}

TEST_F(PageTweenTest, APageWithOnlyEmptyGroupsShowsItselfAndStartsNoTween) {
    GameObject* page = Page("PausePage");
    auto* pause = page->AddComponent<Pause_TweenUI>();
    pause->MoveObj = {nullptr};
    pause->ScaleObj = {nullptr, nullptr};
    page->SetActive(true);
    EXPECT_FALSE(page->activeSelf()) << "the pause page hides itself when it wakes";
    Run(1.f);
    EXPECT_TRUE(page->activeSelf()) << "and shows itself for the entrance";
    // Both checks are needed: ActiveCount would also be 0 for tweens that had already finished,
    // while the records keep those too.
    EXPECT_EQ(tweens().ActiveCount(), 0);
    EXPECT_TRUE(tweens().records().empty());
}

// Pops add no step of their own on this page, so all three start at 0.15 + 2 × 0.1 = 0.35 s and
// end at 0.45 s.
TEST_F(PageTweenTest, PausePopsAllItsElementsTogetherInATenthOfASecond) {
    GameObject* page = Page("PausePage");
    GameObject* alpha[2] = {Element("Dim1", page), Element("Dim2", page)};
    GameObject* pops[3] = {Element("Resume", page), Element("Restart", page), Element("Home", page)};
    auto* pause = page->AddComponent<Pause_TweenUI>();
    pause->AlphaObjs = {alpha[0], alpha[1]};
    pause->ScaleObj = {pops[0], pops[1], pops[2]};
    page->SetActive(true);
    EXPECT_EQ(ImageAlpha(alpha[0]), 0.f) << "alpha set at wake";
    Run(1.f);
    for (GameObject* pop : pops) {
        const float found = DelayOf(pop, TweenKind::Scale);
        EXPECT_NEAR(found, 0.15f + 2 * 0.1f, kTol)
            << pop->name << ": the two alpha images push every pop by 0.1 s, found " << found;
        const auto starts = StartsOf(pop);
        if (!starts.empty()) {
            EXPECT_FLOAT_EQ(starts[0].duration, 0.1f);
        }
        EXPECT_EQ(pop->transform()->localScale(), Vec3::one);
    }
}

// Each alpha image adds 0.01 s on this member, against 0.1 on the pause page. Ten of them move the
// first start from 0.15 to 0.25 s; the drop's 0.2 and the pop's 0.1 then give 0.45 and 0.55.
TEST_F(PageTweenTest, TenAlphaImagesOnTheMainMenuShiftEveryLaterStartByATenthAndStayTransparent) {
    GameObject* page = Page("MenuPage");
    std::vector<Ref<GameObject>> alphas;
    for (int i = 0; i < 10; ++i) {
        GameObject* a = Element(("Glow" + std::to_string(i)).c_str(), page);
        // Starts visible, so that an alpha of 0 at the end proves the member wrote it.
        a->GetComponent<Image>()->color.a = 0.8f;
        alphas.emplace_back(a);
    }
    GameObject* drop = Element("PlayBtn", page);
    GameObject* pop = Element("Logo", page);
    GameObject* left = Element("SettingsBtn", page);
    auto* menu = page->AddComponent<Menu_TweenUI>();
    menu->AlphaObjs = alphas;
    menu->MoveObj = {drop};
    menu->ScaleObj = {pop};
    menu->MoveObj_FromLeft = {left};
    page->SetActive(true);
    Frames(1, kDt);
    EXPECT_EQ(left->GetComponent<RectTransform>()->position().x, -4000.f) << "the menu's sides fly in from 4000";
    Run(2.f);
    const float drops = DelayOf(drop, TweenKind::Move), pops = DelayOf(pop, TweenKind::Scale),
                lefts = DelayOf(left, TweenKind::Move);
    EXPECT_NEAR(drops, 0.25f, kTol) << "drop: 0.15 + 10 × 0.01";
    EXPECT_NEAR(pops, 0.45f, kTol) << "pop after the drop's 0.2";
    EXPECT_NEAR(lefts, 0.55f, kTol) << "left after the pop's 0.1";
    for (const auto& a : alphas) {
        EXPECT_EQ(ImageAlpha(a.get()), 0.f) << a->name << " stays fully transparent";
        EXPECT_TRUE(StartsOf(a.get()).empty()) << a->name << " gets no tween";
    }
}

// Guards against the running delay carrying over. _delay ends a round at 0.25 + 0.2 + 2 × 0.1 =
// 0.65 s, and the second round would begin there if enabling the page did not set it back.
TEST_F(PageTweenTest, TheSettingsPageStartedTwicePlaysTheSameTimings) {
    GameObject* page = Page("SettingsPage");
    GameObject* drop = Element("SoundBtn", page);
    GameObject* pops[2] = {Element("MusicBtn", page), Element("CloseBtn", page)};
    auto* settings = page->AddComponent<Settings_TweenUI>();
    // Enabling the page replaces this value with 0.25 before an entrance can use it.
    EXPECT_FLOAT_EQ(settings->_delay, 0.15f) << "_delay when created";
    settings->MoveObj = {drop};
    settings->ScaleObj = {pops[0], pops[1]};
    for (int round = 0; round < 2; ++round) {
        // DelayOf expects a single tween per kind, so the first round's records must go before the
        // second.
        tweens().ClearRecords();
        page->SetActive(true);
        EXPECT_FLOAT_EQ(settings->_delay, 0.25f) << "round " << round << ": set back on every enable";
        Run(1.5f);
        const float d = DelayOf(drop, TweenKind::Move), p0 = DelayOf(pops[0], TweenKind::Scale),
                    p1 = DelayOf(pops[1], TweenKind::Scale);
        EXPECT_NEAR(d, 0.25f, kTol) << "round " << round;
        EXPECT_NEAR(p0, 0.45f, kTol) << "round " << round;
        EXPECT_NEAR(p1, 0.55f, kTol) << "round " << round;
        EXPECT_NEAR(settings->_delay, 0.65f, kTol) << "round " << round << ": the steps add to _delay itself";
        page->SetActive(false);
    }
}

// Left elements ignore the running delay but still add to it. The right one therefore starts at
// 0.45 s: 0.15, plus 0.1 for the alpha image and 0.1 for each of the two lefts.
TEST_F(PageTweenTest, LevelCompleteSidesFromTheLeftStartAtOnceWhileTheStaggerGrows) {
    GameObject* page = Page("LevelCompletePage");
    GameObject* lefts[2] = {Element("Stars", page), Element("Coins", page)};
    GameObject* right = Element("NextBtn", page);
    GameObject* alpha = Element("Shine", page);
    alpha->GetComponent<Image>()->color.a = 0.2f;
    auto* lc = page->AddComponent<LC_TweenUI>();
    lc->AlphaObjs = {alpha};
    lc->MoveObj_FromLeft = {lefts[0], lefts[1]};
    lc->MoveObj_FromRight = {right};
    page->SetActive(true);
    EXPECT_FALSE(page->activeSelf()) << "hidden at wake";
    EXPECT_EQ(ImageAlpha(alpha), 1.f) << "the level-complete page makes its alpha images opaque";
    Run(1.5f);
    for (GameObject* l : lefts) {
        const float found = DelayOf(l, TweenKind::Move);
        EXPECT_NEAR(found, 0.f, kTol) << l->name;
    }
    const float r = DelayOf(right, TweenKind::Move);
    EXPECT_NEAR(r, 0.15f + 0.1f + 2 * 0.1f, kTol) << "alpha 0.1 and two lefts of 0.1 still count";
}

// Pops take their delay from _scaledelay, which grows by 0.13 per pop and keeps its value: 0.3 and
// 0.43 in the first entrance, then 0.56 and 0.69 in the second. The side element uses the separate
// running delay and stays at 0.15.
TEST_F(PageTweenTest, LevelFailPopsFollowItsScaleDelayWhichGrowsWithEveryEntrance) {
    GameObject* page = Page("LevelFailPage");
    GameObject* pops[2] = {Element("RetryBtn", page), Element("HomeBtn", page)};
    GameObject* right = Element("SkipBtn", page);
    auto* lf = page->AddComponent<LF_TweenUI>();
    lf->_scaledelay = 0.3f;
    lf->ScaleObj = {pops[0], pops[1]};
    lf->MoveObj_FromRight = {right};
    page->SetActive(true);
    Run(1.5f);
    EXPECT_NEAR(DelayOf(pops[0], TweenKind::Scale), 0.3f, kTol);
    EXPECT_NEAR(DelayOf(pops[1], TweenKind::Scale), 0.43f, kTol);
    EXPECT_NEAR(DelayOf(right, TweenKind::Move), 0.15f, kTol) << "the pops leave t unchanged";
    tweens().ClearRecords();
    // Called directly, because this member starts its entrance by itself once and not on each
    // enable.
    lf->Call_TweenIn();
    Run(1.5f);
    EXPECT_NEAR(DelayOf(pops[0], TweenKind::Scale), 0.56f, kTol) << "never reset";
    EXPECT_NEAR(DelayOf(pops[1], TweenKind::Scale), 0.69f, kTol);
}

// The drop starts at 0.15 s and adds 0.2, and only then do the two alpha images add 0.2 each, so
// the pop starts at 0.75 s. The entrance itself comes 0.5 s after waking, but delays are counted
// from a tween's creation, so that wait is not part of them.
TEST_F(PageTweenTest, FreeCoinsCountsItsAlphaImagesAfterTheDrops) {
    GameObject* page = Page("FreeCoinsPage");
    GameObject* drop = Element("Title", page);
    GameObject* pop = Element("ClaimBtn", page);
    GameObject* alphas[2] = {Element("Ray1", page), Element("Ray2", page)};
    auto* fc = page->AddComponent<FreeCoins_TweenUI>();
    fc->AlphaObjs = {alphas[0], alphas[1]};
    fc->MoveObj = {drop};
    fc->ScaleObj = {pop};
    page->SetActive(true);
    Run(2.f);
    EXPECT_NEAR(DelayOf(drop, TweenKind::Move), 0.15f, kTol) << "nothing before the drop";
    EXPECT_NEAR(DelayOf(pop, TweenKind::Scale), 0.15f + 0.2f + 2 * 0.2f, kTol);
}

// How each member wakes: when, whether it hides its page, what it does to its alpha images, how
// long before the entrance, how far out the sides start, and how long its pops last.
struct Row {
    const char* name;
    std::function<PageTweenUI*(GameObject*)> add;
    std::function<PageTweenUI*()> instance;
    // True when each enable plays the entrance, false when just the first activation does.
    bool everyEnable;
    bool hides;
    // None leaves the alpha images as they are. alphaValue is read for AtWake rows; AtEntrance
    // rows are expected to reach 0.
    enum { None, AtWake, AtEntrance } alphaWhen;
    float alphaValue;
    // Seconds from waking to the entrance; the tweens' own delays start after it.
    float entranceDelay;
    // Kept as a positive distance; the left element is expected at minus this x.
    float side;
    float scaleTime;
};

// Builds the row for one member type. The lambdas hide M behind the common base, so one table can
// hold different members and still create each one and read its own static _instance. Only the
// pause row overrides the default scale time.
template <class M>
Row R(const char* name, bool every, bool hides, decltype(Row::alphaWhen) when, float alpha, float delay, float side,
      float scaleTime = 0.25f) {
    return {name,
            [](GameObject* go) -> PageTweenUI* { return go->AddComponent<M>(); },
            [] { return static_cast<PageTweenUI*>(M::_instance.get().get()); },
            every,
            hides,
            when,
            alpha,
            delay,
            side,
            scaleTime};
}

// Each row gets a fresh page and goes through waking, the entrance, the end of the tweens, and a
// disable and enable. Records are cleared per row but not between the two showings, so the pop's
// count is a total: 2 for members that enter on each enable, 1 for the others.
TEST_F(PageTweenTest, EveryMemberWakesAsItsPageDoes) {
    const Row rows[] = {
        R<FreeCoins_TweenUI>("FreeCoins", false, true, Row::AtWake, 0.f, 0.5f, 2000.f),
        R<LC_TweenUI>("LC", false, true, Row::AtWake, 1.f, 0.f, 2000.f),
        R<LF_TweenUI>("LF", false, true, Row::AtWake, 0.f, 0.f, 4000.f),
        R<MissionPopup_TweenUI>("MissionPopup", false, true, Row::AtEntrance, 0.f, 0.f, 2000.f),
        R<Pause_TweenUI>("Pause", false, true, Row::AtWake, 0.f, 0.f, 2000.f, 0.1f),
        R<Upgrade_TweenUI>("Upgrade", false, false, Row::AtWake, 0.f, 0.f, 2000.f),
        R<InGame_TweenUI>("InGame", false, true, Row::None, 0.f, 0.5f, 2000.f),
        R<PreLF_TweenUI>("PreLF", false, true, Row::AtEntrance, 0.f, 0.5f, 2000.f),
        R<Menu_TweenUI>("Menu", true, false, Row::AtWake, 0.f, 0.f, 4000.f),
        R<LevelSelection_TweenUI>("LevelSelection", true, false, Row::None, 0.f, 0.f, 2000.f),
        R<ModeSelection_TweenUI>("ModeSelection", true, false, Row::None, 0.f, 0.f, 2000.f),
        R<Settings_TweenUI>("Settings", true, false, Row::AtWake, 0.f, 0.f, 2000.f),
        R<RatePopup_TweenUI>("RatePopup", true, false, Row::AtWake, 0.f, 0.f, 4000.f),
        R<UserAgreement_TweenUI>("UserAgreement", true, false, Row::AtWake, 0.f, 0.f, 4000.f),
        R<WelcomeBonus_TweenUI>("WelcomeBonus", true, false, Row::AtWake, 0.f, 0.f, 4000.f),
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        tweens().ClearRecords();
        GameObject* page = Page(row.name);
        GameObject* alpha = Element("Alpha", page);
        // 0.6 is neither of the values the members write (0 and 1), so an untouched image can be
        // told from a written one.
        alpha->GetComponent<Image>()->color.a = 0.6f;
        GameObject* pop = Element("Pop", page);
        GameObject* left = Element("Left", page, {-100.f, 0.f});
        PageTweenUI* member = row.add(page);
        member->AlphaObjs = {alpha};
        member->ScaleObj = {pop};
        member->MoveObj_FromLeft = {left};
        page->SetActive(true);
        const double woke = Now();
        EXPECT_EQ(row.instance(), member) << "_instance";
        EXPECT_EQ(page->activeSelf(), !row.hides) << "page shown right after waking";
        const float wakeAlpha = row.alphaWhen == Row::AtWake ? row.alphaValue : 0.6f;
        EXPECT_EQ(ImageAlpha(alpha), wakeAlpha) << "alpha image at wake";

        // The extra frame is needed because the entrance runs on the frame after its delay, not at
        // the moment of waking.
        Run(row.entranceDelay);
        Frames(1, kDt);
        EXPECT_TRUE(page->activeSelf()) << "shown by the entrance";
        EXPECT_EQ(ImageAlpha(alpha), row.alphaWhen == Row::AtEntrance ? 0.f : wakeAlpha) << "alpha image at entrance";
        EXPECT_EQ(left->GetComponent<RectTransform>()->position().x, -row.side) << "left element's start";
        Run(2.f);
        const auto starts = StartsOf(pop);
        ASSERT_EQ(starts.size(), 1u) << "the pop's tween";
        EXPECT_FLOAT_EQ(starts[0].duration, row.scaleTime) << "scale time";
        const double late = starts[0].createdTime - woke - row.entranceDelay;
        // An entrance runs on a frame, so it may come up to one kDt late but not early; 1e-6
        // absorbs rounding.
        EXPECT_TRUE(late >= -1e-6 && late <= kDt + 1e-6)
            << "entrance expected " << row.entranceDelay << " s after waking, found " << late + row.entranceDelay;
        EXPECT_EQ(left->GetComponent<RectTransform>()->position().x, 860.f) << "left element home";

        // On a second showing, a member that wakes once neither hides its page nor enters again,
        // so the page has to stay visible without an entrance.
        page->SetActive(false);
        page->SetActive(true);
        Run(row.entranceDelay + 2.f);
        EXPECT_TRUE(page->activeSelf()) << "shown again";
        const std::size_t expected = row.everyEnable ? 2u : 1u;
        EXPECT_EQ(StartsOf(pop).size(), expected) << "entrances after being shown again";
        Destroy(page);
        Frames(1, kDt);
    }
}

// The members sit on children of a holder, so switching the holder disables them while activeSelf
// still shows each child's own flag. A child that hid itself stays hidden when the holder comes
// back; the controls keep their flag and return with it.
TEST_F(PageTweenTest, DisablingAPageHidesItExceptForTheInLevelControls) {
    GameObject* holder = Page("Holder");
    GameObject* menuPage = Element("MenuPage", holder);
    auto* menu = menuPage->AddComponent<Menu_TweenUI>();
    GameObject* controls = Element("Controls", holder);
    controls->AddComponent<InGame_TweenUI>();
    holder->SetActive(true);
    // Waits out the controls' 0.5 s entrance delay; until then they are still hidden from waking.
    Run(1.f);
    ASSERT_TRUE(menuPage->activeSelf());
    ASSERT_TRUE(controls->activeSelf()) << "shown by its entrance";
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_FALSE(menuPage->activeSelf()) << "a member hides its page when the page is disabled";
    EXPECT_TRUE(controls->activeSelf()) << "the in-level controls do not";
    // Both calls are checked with no frame in between, since the page must switch at once.
    menu->Call_TweenIn();
    EXPECT_TRUE(menuPage->activeSelf());
    menu->Call_TweenOut();
    EXPECT_FALSE(menuPage->activeSelf()) << "Call_TweenOut hides at once";
}

} // namespace
