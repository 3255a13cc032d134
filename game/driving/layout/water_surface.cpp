#include "game/driving/layout/water_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/mesh_renderer.h"

#include <cmath>

namespace game {

void WaterSurface::Awake() { renderer_ = gameObject()->GetComponent<engine::MeshRenderer>(); }

void WaterSurface::Update() {
    if (!renderer_) return;
    // Wrapped, so the offset keeps its precision however long the level runs.
    time_ = std::fmod(time_ + engine::Time::deltaTime(), 1000.f);
    const float sway = std::sin(time_ * swaySpeed) * swayAmount;
    renderer_->material.mainTextureOffset =
        engine::Vector2(std::fmod(drift.x * time_ + sway, 1.f), std::fmod(drift.y * time_, 1.f));
}

} // namespace game
