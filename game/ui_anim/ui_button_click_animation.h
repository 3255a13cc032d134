#pragma once
// UIButtonClickAnimation: a press dips the element to 90 % at once and bounces it back to full
// size after 0.1 s.
#include "engine/core/component.h"

namespace game {

class UIButtonClickAnimation : public engine::Component {
public:
    // Starts the dip and the bounce back; the pointer going up does nothing.
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace game
