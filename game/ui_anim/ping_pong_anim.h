#pragma once
// PingPongAnim: an endless pulse — the element grows to ScaleVal and shrinks back for as long
// as it lives, starting `delay` seconds after it is enabled.
#include "engine/core/component.h"

namespace game {

class PingPongAnim : public engine::Component {
public:
    float ScaleVal = 1.1f; // scale reached on x and y
    float AnimSpeed = 1.f; // scale units per second
    float delay = 0.f;     // seconds before the pulse starts

    // Schedules the pulse when the element is active in the hierarchy.
    void OnEnable() override;
    // Starts the pulse: a ping-pong scale tween whose duration follows from AnimSpeed.
    void TweenButton();
};

} // namespace game
