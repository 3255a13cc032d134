#include "game/driving/layout/water_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/mesh_renderer.h"

#include <cmath>

namespace game {

void WaterSurface::Awake() { renderer_ = gameObject()->GetComponent<engine::MeshRenderer>(); }

void WaterSurface::Update() {
    if (!renderer_) return;
    // Each part wraps on its own period, so the surface keeps moving smoothly however long the level runs.
    const float dt = engine::Time::deltaTime();
    flow_.x = std::fmod(flow_.x + drift.x * dt, 1.f);
    flow_.y = std::fmod(flow_.y + drift.y * dt, 1.f);
    swayPhase_ = std::fmod(swayPhase_ + swaySpeed * dt, 6.2831853f);
    renderer_->material.mainTextureOffset = engine::Vector2(flow_.x + std::sin(swayPhase_) * swayAmount, flow_.y);
}

} // namespace game
