#pragma once
// Graphic: an interface element that draws (Image, Text). It has a colour, takes part in pointer
// targeting when raycastTarget is set, and builds its triangles in canvas units on request; mesh
// modifiers on the same object then recolour (or move) those vertices.
#include "engine/core/component.h"
#include "engine/math/math_types.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_vertex.h"

#include <vector>

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color color{1.f, 1.f, 1.f, 1.f};
    bool raycastTarget = true; // takes pointer presses (and covers what lies below it)

    // The nearest Canvas at or above this object, or nullptr when it is not on a canvas.
    Canvas* canvas() const;
    // The element's rectangle in canvas units.
    Rect canvasRect() const { return RectTransform::LayoutOf(*gameObject()).CanvasRect(); }
    // Rebuilds the triangles (three vertices each) and runs the object's mesh modifiers over
    // them. The returned list is reused between calls, so rebuilding allocates nothing once warm.
    const std::vector<UiVertex>& Vertices();

protected:
    // Appends the graphic's own triangles for its canvas rectangle, coloured with `color`.
    virtual void PopulateMesh(const Rect& rect, std::vector<UiVertex>& out) const;
    // Appends two triangles covering `rect` with uvs spanning `uv`.
    static void AddQuad(std::vector<UiVertex>& out, const Rect& rect, const Rect& uv, Color32 color);

private:
    std::vector<UiVertex> vertices_;
};

// Recolours a graphic's vertices whenever that graphic rebuilds them (a gradient, a shadow tint).
class MeshModifier : public Component {
public:
    // Called with the graphic's fresh vertices (canvas units); may change them in place.
    virtual void ModifyMesh(std::vector<UiVertex>& vertices) = 0;
};

} // namespace engine
