#pragma once
// GroundSurface: tells the wheel effects what a vehicle drives on, so a sliding tyre throws grey
// smoke on a road and tan dust on earth. It marks the ground of its own object's collider, or,
// with an area set, a rectangle of its object's ground plane that lies over another collider
// (a career road drawn on the grass, which has no collider of its own). Looks only: driving and
// the level's rules never read it.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

enum class SurfaceKind { unknown, road, dirt, sand, snow };

class GroundSurface : public engine::Component {
public:
    // Design-time, set by the scene's builder.
    SurfaceKind kind = SurfaceKind::unknown;
    engine::Vector2 areaHalfSize{0.f}; // half width (x) and half length (z) of the marked rectangle; 0: the collider

    // What lies at `point` on the ground whose collider is `under` (may be null): a marked area holding
    // the point first (the later marked wins where two overlap), else the collider's own mark, else unknown.
    static SurfaceKind At(const engine::Vector3& point, const engine::Collider* under);

    // Joins the marks that are looked up.
    void OnEnable() override;
    // And leaves them.
    void OnDisable() override;

private:
    bool Holds(const engine::Vector3& point) const;

    static engine::AppStatic<std::vector<engine::Ref<GroundSurface>>> marks_;
};

} // namespace game
