/*
 * Keeps one yaw angle, advances it each frame and writes it to every assigned platter.
 */
#include "game/garage/turntable.h"

#include "engine/core/time.h"

#include <cmath>

namespace game {

void Turntable::Start() {
    angle_ = startDegrees;
    Apply();
}

void Turntable::Update() {
    // Wrapping keeps the float small and so precise: 350 plus 20 becomes 10.
    angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::deltaTime(), 360.f);
    Apply();
}

void Turntable::Apply() {
    const engine::Vector3 euler(0.f, angle_, 0.f);
    for (const auto& platter : platters)
        if (engine::Transform* t = platter.get()) t->SetLocalEulerAngles(euler);
}

} // namespace game
