#include "game/driving/play/ground_surface.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::AppStatic<std::vector<engine::Ref<GroundSurface>>> GroundSurface::marks_;

namespace {
// How far above or below its object's plane a marked area still holds a point.
constexpr float kAreaDepth = 2.f;
} // namespace

// Every mark joins, so an area set after the component was added still counts.
void GroundSurface::OnEnable() { marks_->emplace_back(this); }

void GroundSurface::OnDisable() {
    std::erase_if(marks_.get(), [this](const engine::Ref<GroundSurface>& a) { return !a || a.get() == this; });
}

bool GroundSurface::Holds(const engine::Vector3& point) const {
    if (areaHalfSize.x <= 0.f || areaHalfSize.y <= 0.f) return false; // marks its collider, not an area
    const engine::Vector3 local = transform()->InverseTransformPoint(point);
    return std::abs(local.x) <= areaHalfSize.x && std::abs(local.z) <= areaHalfSize.y &&
           std::abs(local.y) <= kAreaDepth;
}

SurfaceKind GroundSurface::At(const engine::Vector3& point, const engine::Collider* under) {
    const std::vector<engine::Ref<GroundSurface>>& marks = marks_.get();
    for (auto it = marks.rbegin(); it != marks.rend(); ++it)
        if (const GroundSurface* area = it->get(); area && area->Holds(point)) return area->kind;
    if (!under) return SurfaceKind::unknown;
    const auto* mark = under->gameObject()->GetComponent<GroundSurface>();
    return mark && mark->areaHalfSize.x <= 0.f ? mark->kind : SurfaceKind::unknown;
}

} // namespace game
