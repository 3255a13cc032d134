#pragma once
// NavAgent: walks its object along a loop of points (a pedestrian's round), turning to face
// where it goes. The agent moves the object's Transform itself, so a kinematic body on the same
// object follows and still sets off triggers. Switched off (SetEnabled(false)) it stands still.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <vector>

namespace engine {

class Transform;

class NavAgent : public Component {
public:
    // The round, in order: world points, or transforms when `waypoints` is given (they win).
    std::vector<Vector3> points;
    std::vector<Ref<Transform>> waypoints;
    bool loop = true;              // after the last point, back to the first; else stop there
    float speed = 1.5f;            // units per second
    float angularSpeed = 360.f;    // degrees per second of turning towards the next point
    float stoppingDistance = 0.1f; // a point this close counts as reached
    bool keepHeight = true;        // walk at the object's own height (flat ground)

    // The point walked to now.
    int currentIndex() const { return index_; }
    // Walks to point `index` next (clamped to the round) and sets off again if it had arrived.
    void SetCurrentIndex(int index);
    // True once a round without loop has reached its last point, or when it has no points.
    bool hasArrived() const { return arrived_; }
    // The velocity of the last step, units per second.
    Vector3 velocity() const { return velocity_; }
    // Distance to the current point (0 when there is none).
    float remainingDistance() const;
    // Points in the round (the waypoints when given, else the points).
    int pointCount() const;

    // One step along the round by the frame's game time.
    void Update() override;
    // Standing still while off.
    void OnDisable() override { velocity_ = Vector3(0.f); }

private:
    bool PointAt(int index, Vector3& out) const;
    int index_ = 0;
    bool arrived_ = false;
    Vector3 velocity_{0.f};
};

} // namespace engine
