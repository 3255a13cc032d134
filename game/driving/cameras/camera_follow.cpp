/*
 * Moves the camera after the player with an offset that depends on the phase of play. Public flags
 * choose the phase; LateUpdate first eases the offset through StepOffset, then moves the camera
 * and turns it to the target.
 */
#include "game/driving/cameras/camera_follow.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/driving/play/player_tag.h"

#include <algorithm>

namespace game {

engine::AppStatic<engine::Ref<CameraFollow>> CameraFollow::instance;

void CameraFollow::Start() {
    instance = engine::Ref<CameraFollow>(this);
    // Without a tagged player, target keeps whatever it held before.
    if (engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag)) target = player->transform();
    changeOffsetToCameraReadyToGo = true;
}

// The first flag set in this chain wins, so an earlier one hides those after it. std::min makes a
// component climb gradually but drop at once: going from the ready offset to game start, z rises
// from -8.8 towards -4.5 over several frames, while y falls from 4.5 to 3.5 in one.
void CameraFollow::StepOffset(float dt) {
    const float step = kOffsetRate * dt;
    engine::Vector3& o = offset;
    if (isGameStart) {
        o.y = std::min(o.y + step, 3.5f);
        o.z = std::min(o.z + step, -4.5f);
    } else if (changeoffsetAtStartRampTrigger) {
        o.y = std::min(o.y + step, 12.f);
        o.z = std::min(o.z + step, -3.f);
    } else if (changeoffsetAtEndOfRampTrigger) {
        o.x = std::min(o.x - step, -2.f);
        o.y = std::min(o.y + step, 3.f);
        o.z = std::min(o.z + step, -3.f);
        // One pending return at a time; it comes 3 s into the leave state.
        if (!IsInvoking(&CameraFollow::SetCameraToOriginalOffset))
            Invoke(&CameraFollow::SetCameraToOriginalOffset, 3.f);
    } else if (ChangeOffsetBackToNormal) {
        o.x = std::min(o.x + step, 0.f);
        o.y = std::min(o.y + step, 4.5f);
        o.z = std::min(o.z + step, -8.8f);
    } else if (changeOffsetToCameraReadyToGo) {
        o.y = std::min(o.y + step, 4.5f);
        o.z = std::min(o.z + step, -8.8f);
    }
}

void CameraFollow::LateUpdate() {
    StepOffset(engine::Time::deltaTime());
    engine::Transform* followed = target.get();
    if (!followed) return;
    // The offset is added along world axes, so it does not turn with the target.
    const engine::Vector3 desired = followed->position() + offset;
    const engine::Vector3 here = transform()->position();
    // Covers a smoothSpeed share of the remaining gap per call; at 0.1, a gap of 10 shrinks to 9.
    transform()->SetPosition(here + (desired - here) * smoothSpeed);
    transform()->LookAt(*followed);
}

void CameraFollow::SetCameraToReadyToGo() {
    // Has to be cleared, as it outranks the ready flag in StepOffset.
    isGameStart = false;
    changeOffsetToCameraReadyToGo = true;
}

void CameraFollow::SetCameraToOriginalOffset() {
    // Cleared first in rank: while it is set, StepOffset never reaches the return to normal and
    // would schedule this call again.
    changeoffsetAtEndOfRampTrigger = false;
    ChangeOffsetBackToNormal = true;
}

} // namespace game
