#pragma once
// CameraRotate: a showcase camera that fades the view in from half dark when it starts and keeps
// looking at its target.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"

namespace game {

class CameraRotate : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<CameraRotate>> mee;

    engine::Ref<engine::Transform> target; // design-time
    float startCameraDis = 12.f;           // design-time

    // Becomes mee and fades a full-screen cover from 0.5 to clear over 1 s.
    void Start() override;
    // Looks at the target.
    void Update() override;

    // Puts the camera 10 up and startCameraDis behind the target, looking at it.
    void SetCameraDistance();
    // Kept for the scene's binding; it has no visible effect.
    void MoveTheCamera() {}

    engine::Image* fade() const { return fade_.get(); }

private:
    engine::Ref<engine::Image> fade_;
};

} // namespace game
