#pragma once
// Image: a sprite drawn over the element's rectangle, tinted by its colour, optionally filled
// part-way (horizontal, vertical or radial) for bars and dials.
#include "engine/ui/graphic.h"

#include <memory>
#include <string>

namespace engine {

// What an Image shows. The graphics module's textures are handed over as an opaque handle so the
// interface model stays plain data; the renderer resolves `name` when `texture` is empty.
struct SpriteRef {
    std::string name;
    std::shared_ptr<const void> texture; // shared with whoever loaded it; may be empty
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    SpriteRef sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.f; // 0 … 1, used when type is Filled

protected:
    void PopulateMesh(const Rect& rect, std::vector<UiVertex>& out) const override;

private:
    void PopulateRadial(const Rect& rect, float amount, Color32 c, std::vector<UiVertex>& out) const;
};

} // namespace engine
