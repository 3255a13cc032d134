#pragma once
// ButtonClickEffect: a press on the element shakes its vertical scale for a moment, unless the
// element is already animating or its image takes no presses.
#include "engine/core/component.h"

namespace engine {
class Image;
}

namespace game {

class ButtonClickEffect : public engine::Component {
public:
    engine::Ref<engine::Image> _img; // the element's own image, found when it starts

    // Finds the element's image.
    void Start() override;
    // Punches the vertical scale (0.5 over 0.2 s) when nothing else animates the element.
    void OnPointerDown(const engine::PointerEventData& data) override;
};

} // namespace game
