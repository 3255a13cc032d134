#include "game/driving/layout/rotate_gameobj.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void RotateGameobj::Start() { Invoke(&RotateGameobj::BeginRotating, 0.2f); }

void RotateGameobj::Update() {
    if (!isRotate) return;
    // A turn about the downward axis is a negative turn about up.
    transform()->Rotate(engine::Vector3(0.f, -camSpeed * engine::Time::deltaTime(), 0.f), engine::Space::World);
}

} // namespace game
