#pragma once
// Paints the game's FirstPicture into a window through SDL's software window surface, so the
// player sees the title while the OpenGL driver and the renderer are still being set up. On X11
// the surface is drawn straight into the same window (not through a second renderer), so the GL
// frames that follow simply draw over it. Composing needs no display, so it can run on a worker
// while the display opens; only showing it waits for the window.
#include "engine/graphics/first_picture.h"

#include <cstdint>
#include <vector>

struct SDL_Window;

namespace engine {

// A FirstPicture composed for a window of width × height.
struct ComposedFirstPicture {
    FirstPicture picture; // what was composed, kept to compose it again for another size
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // width × height, 0x00RRGGBB, top row first; empty when not composed
};

// Composes `picture` for a window of width × height, on any thread (it touches no window). The
// text layers are left out when the fonts cannot be had; no pixels when the size is empty.
ComposedFirstPicture ComposeFirstPicture(FirstPicture picture, int width, int height);
// Shows `composed` in the window and then calls its picture's `shown`; false (the window keeps its
// blank start) when it was composed for another size or the surface cannot be had. Main thread,
// before the window's GL context is made.
bool ShowFirstPicture(SDL_Window* window, const ComposedFirstPicture& composed);

} // namespace engine
