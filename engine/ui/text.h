#pragma once
// Text: a string drawn inside the element's rectangle with a size, colour and alignment. Its
// vertices are the rectangle's corners; the renderer lays out the glyphs and tints them from them.
#include "engine/ui/graphic.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.f}; }

    std::string text;
    int fontSize = 14; // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

} // namespace engine
