#pragma once
// TouchButton: an on-screen pedal or button of the driving controls. A finger that goes down on
// the element (or on a graphic inside it) holds it until that finger lifts; while held the input
// rises towards 1, and it drops to 0 at once on release. Several buttons can be held together by
// different fingers (gas with one thumb, steering with the other).
#include "engine/core/component.h"

namespace engine {

class TouchButton : public Component {
public:
    float sensitivity = 5.f; // how fast the input rises while held, per second of real time

    // The button's input, 0 … 1: 0 while released.
    float input() const { return input_; }
    // True while a finger holds the button.
    bool pressed() const { return pressed_; }

    // Takes new presses over the element, follows the holding finger, moves the input.
    void Update() override;
    // A hidden button lets go: its input is 0 when it shows again.
    void OnDisable() override;

private:
    bool pressed_ = false;
    int pointerId_ = -1;
    float input_ = 0.f;
};

// True when a press at the canvas point lands on `owner`'s object or a graphic inside it
// (the topmost pointer target decides, so covering elements take the press).
bool PressLandsOn(const Component& owner, Vector2 canvasPoint);

} // namespace engine
