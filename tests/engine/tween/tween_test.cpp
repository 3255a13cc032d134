// The value-tween package driven through real frames: targets, move-from placement, replacement
// at start, loops, speed, pause, and the end of tweens with their objects.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/internal/tween_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr float kDt = 1.f / 64.f; // exact in binary, so frame sums land on the sample times

class TweenTest : public testing_support::EngineTest {
protected:
    // Turns seconds into whole frames; adding 0.5 before the cast rounds to the nearest frame
    // instead of cutting off. 0.25 s is 16 frames and 2.375 s is 152. Use multiples of 1/64 s, or
    // the game clock will not land on the time asked for.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    TweenSystem& tweens() { return engine->Service<TweenSystem>(); }
    double Now() const { return engine->time().time; }
};

TEST_F(TweenTest, MoveToReachesTheTargetOnTheCurveAndCompletesOnce) {
    auto* go = GameObject::Create("box");
    go->transform()->SetPosition({0.f, 5.f, 0.f});
    int completions = 0;
    Tween::MoveTo(go, {.x = 8.f, .time = 1.f, .easetype = EaseType::easeInQuad, .oncomplete = [&] { ++completions; }});
    // Counted before any frame has run: a tween belongs to its object from the moment it is
    // created.
    EXPECT_EQ(Tween::Count(go), 1);
    Run(0.5f);
    EXPECT_NEAR(go->transform()->position().x, 8.f * 0.25f, 1e-4f) << "ease-in-quad at half time";
    EXPECT_FLOAT_EQ(go->transform()->position().y, 5.f) << "an axis not given is left alone";
    Run(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 8.f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::Count(go), 0);
    // Frames past the end would show a finished tween that is still being stepped.
    Run(0.5f);
    EXPECT_EQ(completions, 1) << "a finished tween calls oncomplete once";
}

TEST_F(TweenTest, DefaultsAreOneSecondAndEaseOutExpo) {
    auto* go = GameObject::Create("box");
    Tween::MoveTo(go, {.x = 1.f});
    Run(0.25f);
    // Neither time nor easetype was given. The position matches the curve at 0.25 only if 0.25 s
    // is a quarter of the duration, so this one check covers both defaults.
    EXPECT_NEAR(go->transform()->position().x, Ease(EaseType::easeOutExpo, 0.25f), 1e-4f);
    Run(0.75f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 1.f);
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, MoveFromPlacesAtOnceWaitsOutItsDelayThereThenReturns) {
    auto* go = GameObject::Create("box");
    go->transform()->SetPosition({2.f, 300.f, 0.f});
    Tween::MoveFrom(go, {.y = 1000.f, .time = 0.5f, .delay = 0.5f, .easetype = EaseType::linear});
    // No frame has run yet, so the jump must happen inside MoveFrom itself. The x axis was not
    // given and keeps its 2.
    EXPECT_EQ(go->transform()->position(), (Vector3{2.f, 1000.f, 0.f})) << "placed at the absolute coordinate at once";
    Run(0.5f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 1000.f) << "still waiting out its delay";
    Run(0.25f);
    // The delay used the first 0.5 s, so this is half of the 0.5 s move: 1000 + (300 - 1000) * 0.5
    // = 650.
    EXPECT_NEAR(go->transform()->position().y, 650.f, 1e-3f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(go->transform()->position().y, 300.f);
}

TEST_F(TweenTest, ANewTweenOfOneKindReplacesTheRunningOneWhenItStartsNotWhenCreated) {
    auto* go = GameObject::Create("box");
    Tween::MoveTo(go, {.x = 100.f, .time = 1.f, .easetype = EaseType::linear});
    Run(0.25f);
    // Created at 0.25 s with a 0.5 s delay, so it starts at 0.75 s. Until then both moves exist,
    // and only the first one drives the position.
    Tween::MoveTo(go, {.x = -100.f, .time = 1.f, .delay = 0.5f, .easetype = EaseType::linear});
    Tween::ScaleTo(go, {.x = 2.f, .time = 1.f, .easetype = EaseType::linear}); // another kind: runs alongside
    EXPECT_EQ(Tween::Count(go), 3);
    Run(0.25f);
    EXPECT_NEAR(go->transform()->position().x, 50.f, 1e-3f) << "the first move keeps running during the delay";
    EXPECT_EQ(Tween::Count(go), 3);
    Run(0.5f);
    EXPECT_EQ(Tween::Count(go), 2) << "the first move was replaced when the second started (at 0.75 s)";
    // The clock is at 1 s. The first move had reached 75 at 0.75 s, the second covers the 175 from
    // there to -100, and a quarter of it has run: 75 - 43.75 = 31.25.
    EXPECT_NEAR(go->transform()->position().x, 75.f - 175.f * 0.25f, 1e-3f)
        << "the second runs from where the first was";
    // Runs to 1.75 s, when the second move ends. The scale tween finished earlier, at 1.25 s.
    Run(0.75f);
    EXPECT_FLOAT_EQ(go->transform()->position().x, -100.f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.f) << "the scale tween was not replaced by the move";
}

// Unlike two moves, value tweens on one owner must not replace each other. The four also cover the
// float, Vector2 and Color forms of ValueTo.
TEST_F(TweenTest, ValueTweensOnOneObjectRunSideBySide) {
    auto* go = GameObject::Create("owner");
    float a = 0.f, b = 0.f;
    Vector2 v{0.f};
    Color c{0.f};
    Tween::ValueTo(
        go, {.from = 0.f, .to = 1.f, .time = 1.f, .easetype = EaseType::linear, .onupdate = [&](float x) { a = x; }});
    Tween::ValueTo(
        go, {.from = 10.f, .to = 0.f, .time = 0.5f, .easetype = EaseType::linear, .onupdate = [&](float x) { b = x; }});
    Tween::ValueTo(go, {.from = Vector2{0.f},
                        .to = Vector2{4.f, 8.f},
                        .time = 1.f,
                        .easetype = EaseType::linear,
                        .onupdate = [&](Vector2 x) { v = x; }});
    Tween::ValueTo(go, {.from = Colors::clear,
                        .to = Colors::white,
                        .time = 1.f,
                        .easetype = EaseType::linear,
                        .onupdate = [&](const Color& x) { c = x; }});
    Run(0.25f);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    // This tween lasts only 0.5 s, so it is already half way from 10 to 0 while the others are at
    // a quarter.
    EXPECT_NEAR(b, 5.f, 1e-4f);
    EXPECT_NEAR(v.y, 2.f, 1e-4f);
    EXPECT_NEAR(c.a, 0.25f, 1e-5f);
    Run(0.75f);
    // Compared exactly, without a tolerance: the last update has to deliver the end value itself
    // and not a rounded neighbour. The shorter tween ended at 0.5 s, and its 0 must still stand.
    EXPECT_EQ(a, 1.f);
    EXPECT_EQ(b, 0.f);
    EXPECT_EQ(v, (Vector2{4.f, 8.f}));
    EXPECT_EQ(c, Colors::white);
}

TEST_F(TweenTest, PingPongAndLoopKeepTheirRhythmOverSeveralCycles) {
    auto* go = GameObject::Create("owner");
    // -1 lies outside both ranges, so a handler that is never called cannot pass by luck.
    float ping = -1.f, loop = -1.f;
    Tween::ValueTo(go, {.from = 0.f,
                        .to = 1.f,
                        .time = 1.f,
                        .easetype = EaseType::linear,
                        .looptype = LoopType::pingPong,
                        .onupdate = [&](float x) { ping = x; }});
    Tween::ValueTo(go, {.from = 0.f,
                        .to = 1.f,
                        .time = 1.f,
                        .easetype = EaseType::linear,
                        .looptype = LoopType::loop,
                        .onupdate = [&](float x) { loop = x; }});
    // Ping-pong repeats every 2 s and runs back in the second half: 3.75 s is 1.75 s into its
    // cycle, giving 2 - 1.75 = 0.25. The loop value is the fraction of the second, here 0.75. No
    // sample falls on a whole second, where one loop's end meets the next one's start.
    struct Sample {
        float at, ping, loop;
    } samples[] = {{0.25f, 0.25f, 0.25f},
                   {1.25f, 0.75f, 0.25f},
                   {2.5f, 0.5f, 0.5f},
                   {3.75f, 0.25f, 0.75f},
                   {6.125f, 0.125f, 0.125f}};
    float now = 0.f;
    for (const Sample& s : samples) {
        // Sample times count from the start of the tweens, so only the difference to the previous
        // sample is run.
        Run(s.at - now);
        now = s.at;
        EXPECT_NEAR(ping, s.ping, 1e-4f) << "ping-pong at " << s.at << " s";
        EXPECT_NEAR(loop, s.loop, 1e-4f) << "loop at " << s.at << " s";
    }
    EXPECT_EQ(Tween::Count(go), 2) << "looping tweens never finish";
}

TEST_F(TweenTest, SpeedGivesDurationFromTheDistance) {
    auto* go = GameObject::Create("box");
    // Recording has to be on before the tween starts, or there is no record to read the duration
    // from.
    tweens().SetRecording(true);
    Tween::ScaleTo(go, {.x = 3.f, .speed = 0.5f, .easetype = EaseType::linear}); // from 1 to 3: 2 units at 0.5/s
    Run(2.f);
    ASSERT_EQ(tweens().records().size(), 1u);
    EXPECT_FLOAT_EQ(tweens().records()[0].duration, 4.f);
    // With the default duration of 1 s the scale would already be 3 here, so this also shows that
    // speed decides the length.
    EXPECT_NEAR(go->transform()->localScale().x, 2.f, 1e-4f) << "half way after 2 of 4 s";
    Run(2.f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.f);
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, TimeScaleZeroFreezesRunningTweensAndDelays) {
    auto* go = GameObject::Create("box");
    Tween::MoveTo(go, {.x = 1.f, .time = 1.f, .easetype = EaseType::linear});
    Tween::ScaleTo(go, {.x = 2.f, .time = 1.f, .delay = 0.5f, .easetype = EaseType::linear});
    Run(0.25f);
    Time::SetTimeScale(0.f);
    // Frames still run here, but game time stands still. The 3 s are longer than both the rest of
    // the move and the rest of the delay, so a tween on unscaled time would show.
    Run(3.f);
    EXPECT_NEAR(go->transform()->position().x, 0.25f, 1e-4f) << "paused: no progress";
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.f) << "paused: the delay does not run out";
    Time::SetTimeScale(1.f);
    // Game time goes from 0.25 to 0.75 s. The delay runs out at 0.5 s, leaving the scale tween a
    // quarter of its way: 1 + 0.25 = 1.25.
    Run(0.5f);
    EXPECT_NEAR(go->transform()->position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.25f, 1e-4f);
}

TEST_F(TweenTest, TweensEndWithTheirObjectAndStopEndsThemWithoutCompletion) {
    auto* doomed = GameObject::Create("doomed");
    auto* stopped = GameObject::Create("stopped");
    int updates = 0, completions = 0;
    // No time is given, so both tweens last the default second. The 2 s run further down would
    // complete them if they were still alive.
    Tween::ValueTo(
        doomed, {.from = 0.f, .to = 1.f, .onupdate = [&](float) { ++updates; }, .oncomplete = [&] { ++completions; }});
    Tween::MoveTo(stopped, {.x = 5.f, .oncomplete = [&] { ++completions; }});
    Run(0.25f);
    Destroy(doomed);
    Tween::Stop(stopped);
    EXPECT_EQ(Tween::Count(stopped), 0);
    Frames(1, kDt); // the destroyed object goes at the end of this frame
    // Sampled after that last frame, because the object still exists during it and may get one
    // more update.
    const int seen = updates;
    const float x = stopped->transform()->position().x;
    Run(2.f);
    EXPECT_EQ(updates, seen) << "no update after the object went";
    EXPECT_EQ(completions, 0);
    // Stop leaves the object where it was, neither back at its start nor moved on to the target.
    EXPECT_EQ(stopped->transform()->position().x, x);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, UpdateTargetGoneSkipsTheHandlers) {
    auto* owner = GameObject::Create("owner");
    auto* target = GameObject::Create("target");
    int updates = 0, completions = 0;
    // The tween belongs to owner, while both handlers are tied to target. Losing the target
    // silences the handlers but must not end the tween or keep it from finishing.
    Tween::ValueTo(owner, {.from = 0.f,
                           .to = 1.f,
                           .time = 0.5f,
                           .onupdate = [&](float) { ++updates; },
                           .onupdatetarget = target,
                           .oncomplete = [&] { ++completions; },
                           .oncompletetarget = target});
    Run(0.125f);
    Destroy(target);
    Frames(1, kDt); // the target goes at the end of this frame
    const int seen = updates;
    Run(1.f);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::Count(owner), 0) << "the tween itself still ran out";
}

TEST_F(TweenTest, TweensOfAnInactiveObjectWaitUntilItIsActiveAgain) {
    auto* go = GameObject::Create("box");
    Tween::MoveTo(go, {.x = 1.f, .time = 1.f, .easetype = EaseType::linear});
    Run(0.25f);
    go->SetActive(false);
    // Hidden for 1 s, longer than the 0.75 s the move has left, so it would have finished if it
    // had kept running.
    Run(1.f);
    EXPECT_EQ(Tween::Count(go), 1) << "a hidden object's tween waits";
    go->SetActive(true);
    Run(0.25f);
    // Only the active time counts: 0.25 s before hiding and 0.25 s after.
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-4f);
}

TEST_F(TweenTest, PunchScaleShakesAndSettlesExactlyOnTheStartingScale) {
    auto* go = GameObject::Create("button");
    go->transform()->SetLocalScale({1.f, 2.f, 1.f});
    Tween::PunchScale(go, {.y = 0.5f, .time = 0.25f});
    // Both extremes begin at the starting scale, so the checks below pass only if some frame
    // really went above it and some frame below.
    float lowest = 2.f, highest = 2.f;
    // 16 frames of 1/64 s are exactly the 0.25 s of the punch, so the last frame is the one that
    // settles.
    for (int i = 0; i < 16; ++i) {
        Frames(1, kDt);
        lowest = std::min(lowest, go->transform()->localScale().y);
        highest = std::max(highest, go->transform()->localScale().y);
    }
    EXPECT_GT(highest, 2.2f) << "the shake reaches well above the start";
    EXPECT_LT(lowest, 2.f) << "and swings below it";
    // An exact comparison: leftover from the shake would add up over repeated punches. The axes
    // that were not given stay at 1.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{1.f, 2.f, 1.f}));
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, RotateToTakesTheShorterWayRound) {
    auto* go = GameObject::Create("turret");
    go->transform()->SetEulerAngles({0.f, 350.f, 0.f});
    Tween::RotateTo(go, {.y = 10.f, .time = 1.f, .easetype = EaseType::linear});
    Run(0.5f);
    const float yaw = go->transform()->eulerAngles().y;
    // Going up through 0 is 20 degrees, while the long way down is 340 and would be at 180 here.
    // Rounding can put the angle just above 0 or just below 360, so both sides are accepted.
    EXPECT_TRUE(yaw < 0.01f || yaw > 359.99f) << "half way from 350 to 10 is 0, found " << yaw;
    Run(0.5f);
    EXPECT_NEAR(go->transform()->eulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenTest, InterfaceElementsMoveInCanvasUnitsOrAnchoredPositionWhenLocal) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    auto* panel = GameObject::Create("Panel", canvas);
    auto* pr = panel->AddComponent<RectTransform>();
    pr->anchoredPosition = {100.f, 0.f}; // pivot at canvas (1060, 540)
    auto* button = GameObject::Create("Button", panel);
    auto* br = button->AddComponent<RectTransform>();
    // The panel sits 100 off the canvas centre so that world and local coordinates differ: 1500 on
    // the canvas is 440 from the panel's pivot.
    Tween::MoveTo(button, {.x = 1500.f, .y = 200.f, .time = 0.5f});
    Run(0.5f);
    EXPECT_EQ(br->position(), (Vector2{1500.f, 200.f})) << "world coordinates are canvas units";
    Tween::MoveTo(button, {.x = -20.f, .time = 0.5f, .islocal = true});
    Run(0.5f);
    EXPECT_FLOAT_EQ(br->anchoredPosition.x, -20.f) << "local coordinates are the anchored position";
    // The panel's pivot at 1060 plus the anchored -20.
    EXPECT_FLOAT_EQ(br->position().x, 1040.f);
}

TEST_F(TweenTest, MoveByCountsFromWhereTheObjectIsWhenTheTweenStarts) {
    auto* go = GameObject::Create("content");
    go->transform()->SetPosition({10.f, 0.f, 0.f});
    Tween::MoveBy(go, {.amount = Vector3{-50.f, 0.f, 5.f}, .time = 0.5f, .delay = 0.25f});
    go->transform()->SetPosition({100.f, 0.f, 0.f}); // moved while the tween waits
    Run(0.25f + 0.5f);
    // 100 - 50 = 50. Had the start been taken at creation, x would end at 10 - 50 = -40.
    EXPECT_EQ(go->transform()->position(), (Vector3{50.f, 0.f, 5.f})) << "start position plus the amount";
}

TEST_F(TweenTest, NegativeOrMissingNumbersEndAtOnceInsteadOfRunningBackwards) {
    auto* go = GameObject::Create("owner");
    float value = -1.f;
    int completions = 0;
    // Elapsed time divided by a negative duration is negative progress, which the curves clamp to
    // 0, so the value would stay at its start. Such a time must count as already over, and a
    // negative delay as none.
    Tween::ValueTo(go, {.from = 0.f,
                        .to = 1.f,
                        .time = -0.05f, // a fade configured shorter than its 0.1 s lead
                        .delay = -1.f,
                        .onupdate = [&](float v) { value = v; },
                        .oncomplete = [&] { ++completions; }});
    Tween::ScaleTo(go, {.x = 2.f, .time = std::nanf("")});
    Frames(2, kDt);
    EXPECT_EQ(value, 1.f) << "a negative time finishes on its first frame at the end value";
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(go->transform()->localScale().x, 2.f) << "a time that is not a number counts as 0";
    EXPECT_EQ(Tween::Count(go), 0);
}

TEST_F(TweenTest, RecordsStartTimesAsCreationPlusDelay) {
    auto* go = GameObject::Create("box");
    tweens().SetRecording(true);
    // Moves the clock off 0 first, so a start time counted from the tween's creation cannot pass
    // for one on the game clock.
    Run(0.5f);
    Tween::MoveTo(go, {.x = 1.f, .time = 0.25f, .delay = 0.25f});
    Tween::ScaleTo(go, {.x = 2.f, .time = 0.5f});
    Run(1.f);
    // Held as a reference on purpose: the second half of the test reads the records made after
    // ClearRecords through it.
    const auto& r = tweens().records();
    ASSERT_EQ(r.size(), 2u);
    // The move was created first but waits until 0.75 s, so the scale, starting at 0.5 s, comes
    // first in the list.
    EXPECT_EQ(r[0].kind, TweenKind::Scale) << "records are in start order";
    EXPECT_NEAR(r[0].startTime, 0.5, 1e-6);
    EXPECT_EQ(r[1].kind, TweenKind::Move);
    EXPECT_NEAR(r[1].startTime, 0.75, 1e-6);
    EXPECT_EQ(r[1].object.get(), go);
    EXPECT_EQ(r[1].objectName, "box");

    // A delay that waits on a hidden object ends later: the record shows when the tween really
    // started, not when it was due.
    tweens().ClearRecords();
    Tween::ScaleTo(go, {.x = 3.f, .time = 0.25f, .delay = 0.25f});
    // No frame runs between creating the tween and reading the clock, so this is the creation
    // time.
    const double asked = Now();
    go->SetActive(false);
    Run(0.5f);
    go->SetActive(true);
    // Long enough for the 0.25 s delay, which passes only once the object is active, and for the
    // tween's own 0.25 s. The start is thus 0.5 + 0.25 = 0.75 s after asking.
    Run(0.5f);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r[0].startTime - asked, 0.75, 1e-6)
        << "expected a start 0.75 s after asking (0.5 s hidden), found " << r[0].startTime - asked;
}

} // namespace
