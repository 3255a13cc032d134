/*
 * Drives a car by writing the steer, gas and brake inputs of the VehicleController that Awake
 * finds. Each Update aims at the waypoint at next_, which only moves forward.
 */
#include "game/content/race_opponent.h"

#include "engine/math/mathf.h"
#include "engine/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

namespace game {

void RaceOpponent::Awake() { vehicle_ = GetComponent<engine::VehicleController>(); }

void RaceOpponent::Update() {
    engine::VehicleController* car = vehicle_.get();
    if (!car) return;
    // Loops so that empty entries and waypoints already within reach are passed in the same frame.
    while (next_ < waypoints.size()) {
        engine::GameObject* target = waypoints[next_].get();
        if (!target) {
            ++next_;
            continue;
        }
        const engine::Vector3 local = transform()->InverseTransformPoint(target->transform()->position());
        if (local.x * local.x + local.z * local.z > reachDistance * reachDistance) {
            // Heading error from the forward vector (x right, z forward); full lock at 45°.
            const float angle = std::atan2(local.x, local.z);
            // A waypoint at local (5, 10) gives 0.46 rad, so steer is 0.59 and, at skill 0.9, gas
            // about 0.58.
            car->steerInput = engine::Mathf::Clamp(angle / 0.785f, -1.f, 1.f);
            const float turn = std::abs(car->steerInput);
            car->gasInput = skill * (1.f - 0.6f * turn);
            car->brakeInput = (turn > 0.8f && car->speed() > 12.f) ? 0.5f : 0.f;
            return;
        }
        ++next_;
    }
    car->gasInput = 0.f;
    car->steerInput = 0.f;
    car->brakeInput = 1.f; // past the finish: pull up
}

} // namespace game
