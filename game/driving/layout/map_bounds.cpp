/*
 * Keeps a box built from the included grounds and calls putBack when the watched vehicle leaves
 * it. The check runs in LateUpdate and acts only on the step from inside to outside.
 */
#include "game/driving/layout/map_bounds.h"

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace game {

bool MapBounds::Contains(const engine::Vector3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
}

void MapBounds::Include(const engine::Vector3& center, float size, float floorDepth, float ceiling) {
    const engine::Vector3 half(size * 0.5f, 0.f, size * 0.5f);
    const engine::Vector3 low = center - half - engine::Vector3(0.f, floorDepth, 0.f);
    const engine::Vector3 high = center + half + engine::Vector3(0.f, ceiling, 0.f);
    // The first ground replaces the default box, and later ones only widen it. A size of 200 at
    // the origin with the default depths gives x and z from -100 to 100 and y from -25 to 500.
    if (empty_) {
        min = low, max = high, empty_ = false;
        return;
    }
    min = glm::min(min, low);
    max = glm::max(max, high);
}

void MapBounds::IncludeGround(engine::GameObject& ground) {
    // The longer side serves both axes, so a 100 by 40 ground counts as 100 by 100.
    if (auto* box = ground.GetComponent<engine::BoxCollider>())
        Include(ground.transform()->position(), std::max(box->size.x, box->size.z));
}

void MapBounds::LateUpdate() {
    engine::GameObject* car = vehicle.get();
    if (!car || !car->activeInHierarchy() || !putBack) return;
    const bool outside = !Contains(car->transform()->position());
    // A reset that could not move the vehicle (a layout without a start) must not repeat every frame.
    if (outside && !outside_) putBack();
    outside_ = outside;
}

void MapBounds::PlaceAtRest(engine::GameObject& car, const engine::Vector3& position, float yawDegrees) {
    car.transform()->SetPosition(position);
    car.transform()->SetEulerAngles(engine::Vector3(0.f, yawDegrees, 0.f));
    // Without clearing both velocities the body would carry its old motion into the new pose.
    if (auto* body = car.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0.f));
        body->SetAngularVelocity(engine::Vector3(0.f));
    }
}

} // namespace game
