#pragma once
// Turntable: turns the showroom's platters about the vertical axis at a steady rate, all by the
// same angle, so every vehicle or rider that rolls onto the stage faces the way the stage does.
#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <vector>

namespace game {

class Turntable : public engine::Component {
public:
    float degreesPerSecond = 20.f;                        // design-time
    float startDegrees = 0.f;                             // design-time: the first pose
    std::vector<engine::Ref<engine::Transform>> platters; // turned in place (their local yaw)

    // Puts every platter at the first pose.
    void Start() override;
    // Advances the angle by the frame's game time.
    void Update() override;

    float angle() const { return angle_; }

private:
    void Apply();
    float angle_ = 0.f;
};

} // namespace game
