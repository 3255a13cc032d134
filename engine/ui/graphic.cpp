/*
 * Builds a graphic's triangles on request, by default one quad over its rectangle, then passes the
 * list through the mesh modifiers on its object.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

const std::vector<UiVertex>& Graphic::Vertices() {
    vertices_.clear();
    PopulateMesh(canvasRect(), vertices_);
    // Walk the components by index: no list is built, so a warm rebuild does not allocate.
    const auto& components = gameObject()->components();
    // Modifiers run in component order, each seeing the previous one's changes, so reordering
    // components can change the result.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* modifier = dynamic_cast<MeshModifier*>(components[i].get()))
            if (!modifier->destroyRequested()) modifier->ModifyMesh(vertices_);
    return vertices_;
}

void Graphic::PopulateMesh(const Rect& rect, std::vector<UiVertex>& out) const {
    AddQuad(out, rect, {{0.f, 0.f}, {1.f, 1.f}}, Color32::FromColor(color));
}

void Graphic::AddQuad(std::vector<UiVertex>& out, const Rect& r, const Rect& uv, Color32 c) {
    const UiVertex bl{r.min, uv.min, c};
    const UiVertex tl{{r.min.x, r.max.y}, {uv.min.x, uv.max.y}, c};
    const UiVertex tr{r.max, uv.max, c};
    const UiVertex br{{r.max.x, r.min.y}, {uv.max.x, uv.min.y}, c};
    // Both triangles run clockwise with y up and share the bl–tr diagonal; corners are repeated
    // because the list has no indices.
    out.insert(out.end(), {bl, tl, tr, tr, br, bl});
}

} // namespace engine
