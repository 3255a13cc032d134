#pragma once
// RotateGameobj: a turntable; from 0.2 s after it starts it turns about the world's downward axis.
#include "engine/core/component.h"

namespace game {

class RotateGameobj : public engine::Component {
public:
    float camSpeed = 30.f; // design-time, degrees per second
    bool isRotate = false;

    // Starts turning 0.2 s later.
    void Start() override;
    // Turns by camSpeed x frame time while isRotate is set.
    void Update() override;

private:
    void BeginRotating() { isRotate = true; }
};

} // namespace game
