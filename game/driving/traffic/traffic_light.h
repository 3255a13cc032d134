#pragma once
// TrafficLight: a signal whose object the traffic sees by ray. Its tag carries the phase the
// cars read ("Redsignal", "Greensignal", "Orangesignal"); it cycles red → green → orange → red
// on design-time durations. The object faces the cars it controls (its forward points at them),
// and its optional lamps show the phase.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Light;
}

namespace game {

class TrafficLight : public engine::Component {
public:
    enum class Phase { Red, Green, Orange };

    // Design-time, seconds.
    float redSeconds = 10.f;
    float greenSeconds = 7.f;
    float orangeSeconds = 3.f;
    Phase startPhase = Phase::Red;
    float startOffset = 0.f; // seconds already spent in the start phase when the light wakes
    engine::Ref<engine::Light> redLamp, orangeLamp, greenLamp;

    static const char* TagOf(Phase phase);

    Phase phase() const { return phase_; }
    // Seconds left in the current phase.
    float remaining() const { return remaining_; }
    // Shows `phase` from now on, for its whole duration.
    void SetPhase(Phase phase);

    // Takes the start phase (fields set after the component was added still count).
    void Start() override;
    // Counts down the phase in game time and moves on to the next.
    void Update() override;

private:
    float DurationOf(Phase phase) const;
    void Show();

    Phase phase_ = Phase::Red;
    float remaining_ = 0.f;
};

} // namespace game
