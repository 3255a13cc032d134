#pragma once
// RectMask: clips the graphics below its element to the element's rectangle — the viewport of a
// scrolling list, whose content moves under it. The window backend draws with a scissor; nested
// masks clip to the overlap of their rectangles. Pointer presses are not clipped.
#include "engine/core/component.h"

namespace engine {

class RectMask : public Component {};

} // namespace engine
