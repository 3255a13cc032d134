#pragma once
// FirstPicture: what the window shows the moment it opens, before the renderer and its driver are
// ready: a backdrop and a few pictures and texts in canvas units (1920×1080, positions from the
// canvas centre). The game describes its title this way; the window backend paints it without
// the GPU, and the renderer's first frame then draws the same title over it.
#include "engine/graphics/texture.h"
#include "engine/math/math_types.h"
#include "engine/ui/text.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct FirstPictureLayer {
    TexturePtr image; // stretched over `size`; nullptr for a text layer
    std::string text; // centred on `position` when there is no image
    int fontSize = 0; // canvas units
    FontStyle fontStyle = FontStyle::Normal;
    Vector2 position{0.f};              // centre, canvas units from the canvas centre
    Vector2 size{0.f};                  // canvas units (before `scale`)
    float scale = 1.f;                  // about the centre
    Color32 top{255, 255, 255, 255};    // colour at the top edge (the image's tint, or the text's)
    Color32 bottom{255, 255, 255, 255}; // colour at the bottom edge
};

struct FirstPicture {
    Color32 backdropTop{0, 0, 0, 255};
    Color32 backdropBottom{0, 0, 0, 255};
    std::vector<FirstPictureLayer> layers; // painted in order, later ones over earlier ones
    std::function<void()> shown;           // called once the picture is on screen
};

// Before the backend is installed: the picture to show as the window opens, made when it opens.
void SetFirstPicture(std::function<FirstPicture()> painter);
// The backend's side: the painter set (once; later calls get an empty one).
std::function<FirstPicture()> TakeFirstPicture();

} // namespace engine
