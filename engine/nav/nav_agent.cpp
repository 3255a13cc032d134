/*
 * Walks the object along its round. Update turns speed and frame time into a distance budget,
 * spends it leg by leg on the points PointAt yields, then writes position and facing to the
 * Transform. index_ and arrived_ carry the round from frame to frame, and an agent that has
 * arrived stands still until SetCurrentIndex clears arrived_.
 */
#include "engine/nav/nav_agent.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {

int NavAgent::pointCount() const { return static_cast<int>(waypoints.empty() ? points.size() : waypoints.size()); }

bool NavAgent::PointAt(int index, Vector3& out) const {
    if (index < 0 || index >= pointCount()) return false;
    if (waypoints.empty()) {
        out = points[static_cast<std::size_t>(index)];
        return true;
    }
    const Transform* t = waypoints[static_cast<std::size_t>(index)].get();
    if (!t) return false; // a destroyed waypoint is skipped
    out = t->position();
    return true;
}

void NavAgent::SetCurrentIndex(int index) {
    const int n = pointCount();
    index_ = n > 0 ? Mathf::Clamp(index, 0, n - 1) : 0;
    arrived_ = false;
}

float NavAgent::remainingDistance() const {
    Vector3 target;
    if (!PointAt(index_, target)) return 0.f;
    Vector3 d = target - transform()->position();
    if (keepHeight) d.y = 0.f;
    return glm::length(d);
}

void NavAgent::Update() {
    velocity_ = Vector3(0.f);
    const int n = pointCount();
    if (n == 0) {
        arrived_ = true;
        return;
    }
    const float dt = Time::deltaTime();
    if (arrived_ || dt <= 0.f) return;
    Transform* self = transform();
    Vector3 position = self->position();
    float budget = std::max(speed, 0.f) * dt;
    Vector3 heading(0.f);
    // Walk the frame's distance, passing as many points as it covers (at most one round).
    for (int guard = 0; guard <= n && budget > 0.f; ++guard) {
        Vector3 target;
        // Also fails for an index left past the end of a list that has shrunk. A skip spends no
        // budget, so with every waypoint destroyed only the guard ends the loop.
        if (!PointAt(index_, target)) {
            // A missing waypoint: go on to the next.
        } else {
            if (keepHeight) target.y = position.y;
            const Vector3 to = target - position;
            const float distance = glm::length(to);
            if (distance > stoppingDistance) {
                // Aims for half the stopping distance so that the point then tests as reached.
                // With budget 2, distance 1 and stoppingDistance 0.1 the step is 0.95, 0.05
                // remains, and 1.05 goes to the next leg.
                const float step = std::min(budget, distance - stoppingDistance * 0.5f);
                heading = to / distance;
                position += heading * step;
                budget -= step;
                if (glm::length(target - position) > stoppingDistance) break;
            }
        }
        // Reached (or skipped): on to the next point.
        if (index_ + 1 < n) {
            ++index_;
        } else if (loop) {
            index_ = 0;
        } else {
            arrived_ = true;
            break;
        }
    }
    velocity_ = (position - self->position()) / dt;
    self->SetPosition(position);
    // A purely vertical or absent heading has no yaw, so the facing is left alone.
    if (glm::length(Vector3(heading.x, 0.f, heading.z)) > 1e-4f) {
        const float want = std::atan2(heading.x, heading.z) * Mathf::Rad2Deg;
        const Vector3 f = self->forward();
        const float now = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        // DeltaAngle takes the short way round: from 170 to -170 it gives 20, not -340. At 360
        // degrees per second and dt 0.02 this frame turns 7.2 of them.
        const float turn = Mathf::Clamp(Mathf::DeltaAngle(now, want), -angularSpeed * dt, angularSpeed * dt);
        self->SetRotation(EulerToQuaternion(Vector3(0.f, now + turn, 0.f)));
    }
}

} // namespace engine
