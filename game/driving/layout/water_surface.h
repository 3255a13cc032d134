#pragma once
// WaterSurface: makes a pool read as water by drifting its ripple texture slowly across the
// surface and letting it sway back and forth, on the mesh renderer of its own object.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class WaterSurface : public engine::Component {
public:
    engine::Vector2 drift{0.03f, 0.05f}; // texture repeats per second
    float swayAmount = 0.04f;            // texture repeats either side
    float swaySpeed = 0.9f;              // radians per second

    // Finds the renderer it moves.
    void Awake() override;
    // Moves the texture by the frame's game time (no allocation).
    void Update() override;

private:
    engine::MeshRenderer* renderer_ = nullptr;
    engine::Vector2 flow_{0.f, 0.f}; // drift so far, wrapped to one repeat
    float swayPhase_ = 0.f;          // radians, wrapped to one turn
};

} // namespace game
