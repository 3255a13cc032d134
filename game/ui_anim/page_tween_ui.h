#pragma once
// PageTweenUI: the staggered entrance shared by every page's *_TweenUI member. A page lists its
// elements in six groups; the entrance walks them in a fixed order and gives each element a start
// delay that grows as it goes. Members differ only in their row of numbers (PageTweenRow).
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/tween/easing.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// One member's numbers: how it wakes, and the timings of its entrance.
struct PageTweenRow {
    enum class Alpha { NoGroup, AtWake, AtEntrance }; // when AlphaObjs are made transparent

    bool wakesOnEnable = false; // wakes on every enable (else on the first wake only)
    bool hidesAtWake = false;   // hides the page object when it wakes
    Alpha alphaWhen = Alpha::AtWake;
    float alphaValue = 0.f;              // alpha given to AlphaObjs' images
    float entranceDelay = 0.f;           // seconds from waking to Call_TweenIn
    std::optional<float> alphaStagger{}; // added per alpha element; none: no stagger
    bool alphaAfterDrops = false;        // the alpha stagger comes after the drops instead of before
    float scaleTime = 0.25f;
    engine::EaseType scaleEase = engine::EaseType::linear;
    float scaleStagger = 0.1f;   // per pop (on the scale-delay field instead, when the member has one)
    float sideDistance = 2000.f; // |X| the side groups fly in from
    float rightStagger = 0.1f;
    bool leftStartsAtOnce = false; // the left group starts with delay 0 (the stagger still grows)
    bool tweenOutOnDisable = true; // hides the page when it is disabled
};

class PageTweenUI : public engine::Component {
public:
    // Groups, design-time; arrays may be empty and hold empty entries.
    std::vector<engine::Ref<engine::GameObject>> MoveObj;           // drop in from above
    std::vector<engine::Ref<engine::GameObject>> ScaleObj;          // grow from nothing
    std::vector<engine::Ref<engine::GameObject>> MoveObj_FromDown;  // rise from below
    std::vector<engine::Ref<engine::GameObject>> MoveObj_FromLeft;  // fly in from the left
    std::vector<engine::Ref<engine::GameObject>> MoveObj_FromRight; // fly in from the right
    // Elements whose image's transparency is set on wake or entrance (unused by members whose row
    // has no alpha group).
    std::vector<engine::Ref<engine::GameObject>> AlphaObjs;

    // Members that wake once run their wake steps here.
    void Awake() override;
    // Members that wake on every enable run their wake steps here.
    void OnEnable() override;
    // Hides the page (for the members whose row says so).
    void OnDisable() override;

    // Shows the page and plays the entrance.
    void Call_TweenIn();
    // Hides the page at once, with no exit animation.
    void Call_TweenOut();

    const PageTweenRow& row() const { return row_; }

protected:
    // `runningDelay`: a member field that holds t between entrances (reset to `delayReset` on
    // wake); `scaleDelay`: a member field that times the pops instead of t.
    explicit PageTweenUI(const PageTweenRow& row, float* runningDelay = nullptr, float delayReset = 0.f,
                         float* scaleDelay = nullptr)
        : row_(row), runningDelay_(runningDelay), delayReset_(delayReset), scaleDelay_(scaleDelay) {}
    // Sets the member's own `_instance` to this.
    virtual void RememberInstance() = 0;

private:
    void Wake();
    // The scheduled entrance; a wake with no entrance delay enters on the next frame, even when
    // it happened before this frame's delayed calls ran.
    void EntranceDue();
    void SetAlpha(float alpha);

    const PageTweenRow& row_;
    float* runningDelay_;
    float delayReset_;
    float* scaleDelay_;
    std::uint64_t wokeFrame_ = 0;
};

// A named member: its own static `_instance`, the member of its kind that woke last.
template <class Self> class TweenUIMember : public PageTweenUI {
public:
    inline static engine::AppStatic<engine::Ref<Self>> _instance;

protected:
    using PageTweenUI::PageTweenUI;
    void RememberInstance() override { _instance = engine::Ref<Self>(static_cast<Self*>(this)); }
};

} // namespace game
