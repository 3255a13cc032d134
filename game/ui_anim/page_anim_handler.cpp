/*
 * Gathers the effect components once, when the page wakes, and passes each entrance or exit call
 * on to them; an effect added to the page later is not in the list.
 */
#include "game/ui_anim/page_anim_handler.h"

#include "engine/core/game_object.h"

namespace game {

void PageAnimHandler::Awake() {
    Tween_Objs.clear();
    for (TweenHandler* h : gameObject()->GetComponentsInChildren<TweenHandler>(false))
        Tween_Objs.emplace_back(h);
    Invoke(&PageAnimHandler::Call_TweenIn, 1.f);
}

void PageAnimHandler::Call_TweenIn() {
    for (const auto& ref : Tween_Objs)
        if (TweenHandler* h = ref.get()) h->Call_Anim();
}

void PageAnimHandler::Call_TweenOut() {
    for (const auto& ref : Tween_Objs)
        if (TweenHandler* h = ref.get()) h->Reverse_Anim();
}

} // namespace game
