#include "game/ui_anim/ui_button_click_animation.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"

namespace game {

void UIButtonClickAnimation::OnPointerDown(const engine::PointerEventData&) {
    using engine::EaseType;
    namespace Tween = engine::Tween;
    Tween::ScaleTo(gameObject(),
                   {.scale = engine::Vector3{0.9f}, .time = 0.1f, .delay = 0.f, .easetype = EaseType::linear});
    // Starts when the dip ends and takes over from it.
    Tween::ScaleTo(gameObject(),
                   {.scale = engine::Vec3::one, .time = 0.25f, .delay = 0.1f, .easetype = EaseType::easeOutBounce});
}

} // namespace game
