#pragma once
// SmoothFollow: a classic trailing camera. It swings round behind the target with rotation
// damping and rises or sinks to the target's height plus `height` with height damping.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace game {

class SmoothFollow : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<SmoothFollow>> instance;

    engine::Ref<engine::Transform> target;
    float distance = 10.f;
    float height = 5.f;
    float heightDamping = 2.f;
    float rotationDamping = 3.f;

    // Becomes the instance and follows the object tagged "Player".
    void Start() override;
    // Trails the target (when it has one) and looks at it.
    void LateUpdate() override;

    // Follows the object tagged "Player" 1 s from now.
    void SetTarget();
    void TargetForCamera();
    // Heading in degrees of a direction, measured in the level plane from +z towards +x.
    static float Yaw(const engine::Vector3& direction);
};

} // namespace game
