#include "game/ui_anim/gradient.h"

#include <algorithm>

namespace game {

void Gradient::ModifyMesh(std::vector<engine::UiVertex>& vertices) {
    if (!isActiveAndEnabled() || vertices.empty()) return;
    const int axis = GradientType == Type::Vertical ? 1 : 0;
    float bottom = vertices.front().position[axis];
    float top = bottom;
    for (const auto& v : vertices) {
        bottom = std::min(bottom, v.position[axis]);
        top = std::max(top, v.position[axis]);
    }
    const float span = top - bottom;
    for (auto& v : vertices) {
        // No span to spread the colours over: every vertex takes the bottom colour.
        const float t = span > 0.f ? (v.position[axis] - bottom) / span - Offset : 0.f;
        v.color = engine::Color32::Lerp(EndColor, StartColor, t);
    }
}

} // namespace game
