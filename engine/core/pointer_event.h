#pragma once
// What a pointer-down or pointer-up hook is told: which pointer, and where in canvas units.
#include "engine/math/math_types.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;  // 0 for the mouse, touch fingers count from 1
    Vector2 position{}; // canvas units of the 1920×1080 reference, origin bottom-left
};

} // namespace engine
