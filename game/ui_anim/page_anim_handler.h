#pragma once
// PageAnimHandler: sits on a page and plays the entrance of every effect component under it once,
// 1 s after the page first wakes.
#include "engine/core/component.h"
#include "game/ui_anim/tween_handler.h"

#include <vector>

namespace game {

class PageAnimHandler : public engine::Component {
public:
    // The effect components found on the page object and its active children when it woke.
    std::vector<engine::Ref<TweenHandler>> Tween_Objs;

    // Collects the effect components and schedules the entrance 1 s later.
    void Awake() override;

    // Call_Anim on every collected element that still exists.
    void Call_TweenIn();
    // Reverse_Anim on every collected element that still exists; for the page's controls.
    void Call_TweenOut();
};

} // namespace game
