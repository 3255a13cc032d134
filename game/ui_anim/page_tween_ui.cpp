/*
 * Waking prepares the page and schedules EntranceDue, which passes on to Call_TweenIn once the
 * frame of the wake is over. Call_TweenIn shows the page and queues all its tweens in one go, so
 * the order seen on screen comes only from their start delays. Those delays come from a running
 * value that one group hands to the next: adding an element or changing a stagger shifts the
 * groups that follow.
 */
#include "game/ui_anim/page_tween_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace game {

namespace {

constexpr float kFirstDelay = 0.15f;
constexpr float kMoveTime = 0.25f;
constexpr float kDropHeight = 1000.f;
constexpr float kDropStagger = 0.2f;
constexpr float kRiseStagger = 0.1f;
constexpr float kLeftStagger = 0.1f;
constexpr float kScaleDelayStep = 0.13f;

// Skips entries that are empty or whose object is gone, so they take up no time in the stagger
// either.
template <class F> void EachPresent(const std::vector<engine::Ref<engine::GameObject>>& group, F f) {
    for (const auto& ref : group)
        if (engine::GameObject* go = ref.get()) f(go);
}

} // namespace

void PageTweenUI::Awake() {
    if (!row_.wakesOnEnable) Wake();
}

void PageTweenUI::OnEnable() {
    if (row_.wakesOnEnable) Wake();
}

void PageTweenUI::OnDisable() {
    if (row_.tweenOutOnDisable) Call_TweenOut();
}

void PageTweenUI::SetAlpha(float alpha) {
    EachPresent(AlphaObjs, [&](engine::GameObject* go) {
        if (auto* image = go->GetComponent<engine::Image>()) image->color.a = alpha;
    });
}

void PageTweenUI::Wake() {
    RememberInstance();
    if (row_.hidesAtWake) gameObject()->SetActive(false);
    if (row_.alphaWhen == PageTweenRow::Alpha::AtWake) SetAlpha(row_.alphaValue);
    // Each wake starts from the same delay; without this reset the staggers added by the last
    // entrance would still be in the member's field.
    if (runningDelay_) *runningDelay_ = delayReset_;
    // Delayed calls run whatever the page's active state, so the hidden page still comes in.
    wokeFrame_ = engine::Time::frameCount();
    Invoke(&PageTweenUI::EntranceDue, row_.entranceDelay);
}

void PageTweenUI::EntranceDue() {
    // A call due at once comes in this frame's delayed calls when the page woke earlier in the
    // frame (a button opened it); the entrance waits for the next frame.
    if (engine::Time::frameCount() == wokeFrame_) {
        Invoke(&PageTweenUI::EntranceDue, 0.f);
        return;
    }
    Call_TweenIn();
}

void PageTweenUI::Call_TweenIn() {
    using engine::EaseType;
    namespace Tween = engine::Tween;
    gameObject()->SetActive(true);
    // Elements shrink to nothing before their tweens are queued, so none shows at full size while
    // it waits for its delay.
    EachPresent(ScaleObj, [](engine::GameObject* go) { go->transform()->SetLocalScale(engine::Vec3::zero); });
    if (row_.alphaWhen == PageTweenRow::Alpha::AtEntrance) SetAlpha(0.f);

    float local = kFirstDelay;
    // A reference, so that what the groups add is kept in the member's field when there is one.
    // With the local value, no alpha stagger and two drops, the drops start at 0.15 s and 0.35 s
    // and the next group at 0.55 s.
    float& t = runningDelay_ ? *runningDelay_ : local;
    // Starts no tween; it only makes later groups wait. Three present alpha elements at 0.2 s each
    // push them back by 0.6 s.
    auto alphaStagger = [&] {
        if (row_.alphaWhen == PageTweenRow::Alpha::NoGroup || !row_.alphaStagger) return;
        EachPresent(AlphaObjs, [&](engine::GameObject*) { t += *row_.alphaStagger; });
    };
    auto moveFrom = [](engine::GameObject* go, std::optional<float> x, std::optional<float> y, float delay) {
        Tween::MoveFrom(go, {.x = x, .y = y, .time = kMoveTime, .delay = delay, .easetype = EaseType::easeOutCirc});
    };

    if (!row_.alphaAfterDrops) alphaStagger();
    EachPresent(MoveObj, [&](engine::GameObject* go) {
        moveFrom(go, std::nullopt, kDropHeight, t);
        t += kDropStagger;
    });
    if (row_.alphaAfterDrops) alphaStagger();
    EachPresent(ScaleObj, [&](engine::GameObject* go) {
        // With a scale-delay field the pops run on their own clock and leave t alone, so the
        // groups after them do not wait for the pops.
        float& delay = scaleDelay_ ? *scaleDelay_ : t;
        Tween::ScaleTo(
            go, {.scale = engine::Vec3::one, .time = row_.scaleTime, .delay = delay, .easetype = row_.scaleEase});
        delay += scaleDelay_ ? kScaleDelayStep : row_.scaleStagger;
    });
    EachPresent(MoveObj_FromDown, [&](engine::GameObject* go) {
        moveFrom(go, std::nullopt, -kDropHeight, t);
        t += kRiseStagger;
    });
    EachPresent(MoveObj_FromLeft, [&](engine::GameObject* go) {
        // With leftStartsAtOnce three elements all start at 0 s, yet the right group still starts
        // 0.3 s later than t stood before them.
        moveFrom(go, -row_.sideDistance, std::nullopt, row_.leftStartsAtOnce ? 0.f : t);
        t += kLeftStagger;
    });
    EachPresent(MoveObj_FromRight, [&](engine::GameObject* go) {
        moveFrom(go, row_.sideDistance, std::nullopt, t);
        t += row_.rightStagger;
    });
}

void PageTweenUI::Call_TweenOut() { gameObject()->SetActive(false); }

} // namespace game
