#pragma once
// Gradient: colours a text's or image's vertices from EndColor (bottom or left) to StartColor
// (top or right), shifted by Offset, every time the graphic rebuilds them.
#include "engine/ui/graphic.h"

namespace game {

class Gradient : public engine::MeshModifier {
public:
    enum class Type { Vertical = 0, Horizontal = 1 };

    Type GradientType = Type::Vertical;
    float Offset = 0.f;
    engine::Color32 StartColor{255, 255, 255, 255};
    engine::Color32 EndColor{0, 0, 0, 255};

    // Recolours the vertices while the component is active; a graphic with no height (vertical)
    // or width (horizontal) is coloured EndColor throughout.
    void ModifyMesh(std::vector<engine::UiVertex>& vertices) override;
};

} // namespace game
