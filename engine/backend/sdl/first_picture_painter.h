#pragma once
// Paints the game's FirstPicture into a window through SDL's software window surface, so the
// player sees the title while the OpenGL driver and the renderer are still being set up. On X11
// the surface is drawn straight into the same window (not through a second renderer), so the GL
// frames that follow simply draw over it.
struct SDL_Window;

namespace engine {

struct FirstPicture;

// Composes `picture` at the window's size and shows it; false (the window keeps its blank start)
// when the surface or the fonts cannot be had. Call before the window's GL context is made.
bool PaintFirstPicture(SDL_Window* window, const FirstPicture& picture);

} // namespace engine
