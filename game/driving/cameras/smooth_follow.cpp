/*
 * Keeps a camera trailing the tagged player. Each late update eases heading and height separately,
 * places the camera on a circle round the target, then aims it. Without a target the camera stays
 * put.
 */
#include "game/driving/cameras/smooth_follow.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/driving/play/player_tag.h"

#include <cmath>

namespace game {

engine::AppStatic<engine::Ref<SmoothFollow>> SmoothFollow::instance;

float SmoothFollow::Yaw(const engine::Vector3& direction) {
    // With x before z, a direction along +z gives 0 and one along +x gives 90.
    return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg;
}

void SmoothFollow::Start() {
    instance = engine::Ref<SmoothFollow>(this);
    TargetForCamera();
}

void SmoothFollow::SetTarget() { Invoke(&SmoothFollow::TargetForCamera, 1.f); }

void SmoothFollow::TargetForCamera() {
    engine::GameObject* player = engine::GameObject::FindWithTag(kPlayerTag);
    target = player ? player->transform() : nullptr;
}

void SmoothFollow::LateUpdate() {
    engine::Transform* followed = target.get();
    if (!followed) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 targetPosition = followed->position();
    // Headings come from the forward vectors: Euler read-backs fold the yaw.
    const float wantedYaw = Yaw(followed->forward());
    const float wantedHeight = targetPosition.y + height;
    // The damping times dt is the share of the gap closed this frame: 3 * 0.02 = 0.06, so 50
    // degrees shrink by 3.
    const float yaw = engine::Mathf::LerpAngle(Yaw(transform()->forward()), wantedYaw, rotationDamping * dt);
    const float y = engine::Mathf::Lerp(transform()->position().y, wantedHeight, heightDamping * dt);
    const float radians = yaw * engine::Mathf::Deg2Rad;
    engine::Vector3 position = targetPosition - engine::Vector3(std::sin(radians), 0.f, std::cos(radians)) * distance;
    // The horizontal offset leaves the target's own height in y, so the eased height replaces it.
    position.y = y;
    transform()->SetPosition(position);
    transform()->LookAt(*followed);
}

} // namespace game
