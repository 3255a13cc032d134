#pragma once
// CameraFollow: the game's own follow camera. It trails the player's vehicle at a world-space
// offset that the free-roam start reshapes (intro, ramp climb, ramp leave, return, ready) and
// closes a fixed share of the gap every frame.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/math/math_types.h"

namespace game {

class CameraFollow : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<CameraFollow>> instance;
    static constexpr float kOffsetRate = 4.45f; // units per second

    engine::Ref<engine::Transform> target;
    float smoothSpeed = 0.125f;
    engine::Vector3 offset{0.f, 2.f, -10.f}; // design-time start value
    bool isGameStart = false;                // design-time
    bool changeoffsetAtStartRampTrigger = false;
    bool changeoffsetAtEndOfRampTrigger = false;
    bool ChangeOffsetBackToNormal = false;
    bool changeOffsetToCameraReadyToGo = false;

    // Becomes the instance, finds the vehicle tagged "Player" and enters the ready state.
    void Start() override;
    // Reshapes the offset, then moves towards the target plus offset and looks at the target.
    void LateUpdate() override;

    // The first state flag that is set decides how the offset changes over `dt`.
    void StepOffset(float dt);
    void SetCameraToReadyToGo();
    void SetCameraToOriginalOffset();
};

} // namespace game
