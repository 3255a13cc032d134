#include "game/ui_anim/title_glow_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {

void TitleGlowAnimation::Start() { StartCoroutine(Sweep()); }

engine::Routine TitleGlowAnimation::Sweep() {
    namespace Tween = engine::Tween;
    co_await engine::WaitForSeconds{2.f};
    for (;;) {
        Tween::MoveTo(gameObject(), {.x = moveTo, .time = time, .easetype = engine::EaseType::linear, .islocal = true});
        // The jump back: when it starts it takes over from the sweep if that is still running.
        Tween::MoveTo(gameObject(), {.x = moveFrom, .time = 0.f, .delay = delay, .islocal = true});
        co_await engine::WaitForSeconds{3.f};
    }
}

} // namespace game
