#pragma once
// TouchSteeringWheel: the on-screen steering wheel. A finger that goes down on it turns it by
// dragging round its centre (clockwise steers right); the turn is limited to maximumSteeringAngle
// either way, and the input is the turn over that limit, -1 … 1. Let go, it springs back to 0.
// The element's own rotation shows the turn.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {

class TouchSteeringWheel : public Component {
public:
    float maximumSteeringAngle = 200.f; // degrees of wheel turn for full lock
    float releaseSpeed = 350.f;         // degrees per second back to the centre when let go

    // Steering input, -1 (full left) … 1 (full right).
    float input() const { return maximumSteeringAngle > 0.f ? angle_ / maximumSteeringAngle : 0.f; }
    // Current wheel turn in degrees, positive clockwise.
    float angle() const { return angle_; }
    bool held() const { return held_; }

    // Takes a press on the wheel, turns it with the holding finger, springs it back when free.
    void Update() override;
    // A hidden wheel lets go and is centred.
    void OnDisable() override;

private:
    void Show();
    bool held_ = false;
    int pointerId_ = -1;
    float lastPointerAngle_ = 0.f; // the finger's angle round the centre, degrees, counter-clockwise
    float angle_ = 0.f;
};

} // namespace engine
