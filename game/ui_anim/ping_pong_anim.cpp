/*
 * Enabling schedules TweenButton, which starts a scale tween that repeats without end and is paced
 * by speed instead of a set duration.
 */
#include "game/ui_anim/ping_pong_anim.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {

void PingPongAnim::OnEnable() {
    if (gameObject()->activeInHierarchy()) Invoke(&PingPongAnim::TweenButton, delay);
}

void PingPongAnim::TweenButton() {
    engine::Tween::ScaleTo(gameObject(),
                           {.x = ScaleVal, .y = ScaleVal, .speed = AnimSpeed, .looptype = engine::LoopType::pingPong});
}

} // namespace game
