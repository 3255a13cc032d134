/*
 * Opens a showcase view behind a half-dark cover that fades away, then turns the camera towards
 * its target each frame.
 */
#include "game/driving/cameras/camera_rotate.h"

#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::AppStatic<engine::Ref<CameraRotate>> CameraRotate::mee;

void CameraRotate::Start() {
    mee = engine::Ref<CameraRotate>(this);
    // The cover lives on its own top canvas and takes no presses.
    auto* cover = engine::GameObject::Create("CameraFade");
    cover->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    auto* image = cover->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->color = engine::Color(0.f, 0.f, 0.f, 0.5f);
    fade_ = image;
    // The tween callback holds its own reference and checks it on each step, because the fade can
    // still run once the image is gone.
    engine::Ref<engine::Image> fade = fade_;
    engine::Tween::ValueTo(
        cover,
        {.from = 0.5f, .to = 0.f, .time = 1.f, .easetype = engine::EaseType::linear, .onupdate = [fade](float alpha) {
             if (auto* i = fade.get()) i->color.a = alpha;
         }});
}

void CameraRotate::Update() {
    if (auto* t = target.get()) transform()->LookAt(*t);
}

void CameraRotate::SetCameraDistance() {
    engine::Transform* t = target.get();
    if (!t) return;
    // The offset is in world axes: a target at the origin puts the camera at (0, 10, -12) by
    // default, whichever way it faces.
    transform()->SetPosition(t->position() + engine::Vector3(0.f, 10.f, -startCameraDis));
    transform()->LookAt(*t);
}

} // namespace game
