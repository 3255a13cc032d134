/*
 * Gathers the object's whole transform tree at start to hide its meshes, and schedules a
 * switch-off at every enable.
 */
#include "game/driving/layout/disableit.h"

#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"

namespace game {

namespace {
// Recursion adds a parent before its children, so the object itself is always the first entry.
void Collect(engine::Transform* t, std::vector<engine::Ref<engine::Transform>>& out) {
    out.emplace_back(t);
    for (engine::Transform* child : t->children())
        Collect(child, out);
}
} // namespace

void Disableit::Start() {
    waypoints.clear();
    Collect(transform(), waypoints);
    for (auto& point : waypoints)
        if (auto* renderer = point->gameObject()->GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

void Disableit::OnEnable() { Invoke(&Disableit::SwitchOff, Timervalue); }

void Disableit::SwitchOff() { gameObject()->SetActive(false); }

} // namespace game
