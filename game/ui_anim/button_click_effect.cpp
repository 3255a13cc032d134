#include "game/ui_anim/button_click_effect.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace game {

void ButtonClickEffect::Start() { _img = GetComponent<engine::Image>(); }

void ButtonClickEffect::OnPointerDown(const engine::PointerEventData&) {
    // A second press while the punch still runs must not stack another one.
    if (engine::Tween::Count(gameObject()) > 0) return;
    const engine::Image* img = _img.get();
    if (!img || !img->raycastTarget) return;
    engine::Tween::PunchScale(gameObject(), {.y = 0.5f, .time = 0.2f});
}

} // namespace game
