/*
 * Runs a signal through its phases on a countdown and publishes the current one as the object's
 * tag, which MovingAICar compares when its front ray hits. Start and Update both change phase
 * through SetPhase, so timer, tag and lamps switch together.
 */
#include "game/driving/traffic/traffic_light.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/light.h"

#include <algorithm>

namespace game {

namespace {

TrafficLight::Phase Next(TrafficLight::Phase phase) {
    switch (phase) {
    case TrafficLight::Phase::Red:
        return TrafficLight::Phase::Green;
    case TrafficLight::Phase::Green:
        return TrafficLight::Phase::Orange;
    case TrafficLight::Phase::Orange:
        return TrafficLight::Phase::Red;
    }
    return TrafficLight::Phase::Red;
}

} // namespace

const char* TrafficLight::TagOf(Phase phase) {
    switch (phase) {
    case Phase::Red:
        return "Redsignal";
    case Phase::Green:
        return "Greensignal";
    case Phase::Orange:
        return "Orangesignal";
    }
    return "Redsignal";
}

float TrafficLight::DurationOf(Phase phase) const {
    // A phase shorter than a frame would spin through the cycle; keep each one at least a frame.
    constexpr float kShortest = 1.f / 60.f;
    switch (phase) {
    case Phase::Red:
        return std::max(redSeconds, kShortest);
    case Phase::Green:
        return std::max(greenSeconds, kShortest);
    case Phase::Orange:
        return std::max(orangeSeconds, kShortest);
    }
    return kShortest;
}

void TrafficLight::Start() {
    SetPhase(startPhase);
    // The offset comes off after SetPhase, which loads the full duration. With red at 10 s, an
    // offset of 4 leaves 6; an offset of 12 leaves 0, and the first Update moves on to green.
    remaining_ = std::max(DurationOf(startPhase) - std::max(startOffset, 0.f), 0.f);
}

void TrafficLight::SetPhase(Phase phase) {
    phase_ = phase;
    remaining_ = DurationOf(phase);
    Show();
}

void TrafficLight::Update() {
    remaining_ -= engine::Time::deltaTime();
    // A long frame may pass more than one phase.
    while (remaining_ <= 0.f) {
        // SetPhase overwrites remaining_, so the overrun is saved and carried over: 0.5 s past the
        // end of red leaves green 6.5 of its 7 s.
        const float over = remaining_;
        SetPhase(Next(phase_));
        remaining_ += over;
    }
}

void TrafficLight::Show() {
    gameObject()->tag = TagOf(phase_);
    if (auto* l = redLamp.get()) l->SetOn(phase_ == Phase::Red);
    if (auto* l = orangeLamp.get()) l->SetOn(phase_ == Phase::Orange);
    if (auto* l = greenLamp.get()) l->SetOn(phase_ == Phase::Green);
}

} // namespace game
