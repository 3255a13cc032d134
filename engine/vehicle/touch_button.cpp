/*
 * Turns a held finger into a pedal value that ramps up to 1. Update first checks that the holding
 * finger is still down, then looks for a new press, and last moves the input, so a press counts
 * from the frame it lands.
 */
#include "engine/vehicle/touch_button.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_system.h"

#include <algorithm>

namespace engine {

bool PressLandsOn(const Component& owner, Vector2 canvasPoint) {
    UiSystem* ui = Engine::Current().FindService<UiSystem>();
    if (!ui) return false;
    Graphic* hit = ui->Raycast(canvasPoint);
    return hit && hit->transform()->IsChildOf(*owner.transform());
}

void TouchButton::Update() {
    const std::vector<Pointer>& pointers = Input::pointers();
    if (pressed_) {
        // Held until the holding finger lifts (or vanishes, as on a focus loss).
        const auto it =
            std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == pointerId_; });
        if (it == pointers.end() || it->released || !it->down) {
            pressed_ = false;
            pointerId_ = -1;
        }
    }
    // A second test, not an else, so another finger can take over in the frame the first one
    // lifts.
    if (!pressed_) {
        for (const Pointer& p : pointers)
            if (p.pressed && !p.released && PressLandsOn(*this, p.position)) {
                pressed_ = true;
                pointerId_ = p.id;
                break;
            }
    }
    // At sensitivity 5 the input is full after 0.2 s; unscaled time keeps it rising while game
    // time is slowed or stopped.
    if (pressed_)
        input_ = std::min(1.f, input_ + std::max(sensitivity, 0.f) * Time::unscaledDeltaTime());
    else
        input_ = 0.f;
}

void TouchButton::OnDisable() {
    pressed_ = false;
    pointerId_ = -1;
    input_ = 0.f;
}

} // namespace engine
