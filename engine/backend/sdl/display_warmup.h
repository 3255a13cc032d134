#pragma once
// Start-up help for the window, so the title is on screen sooner. The OpenGL loader and the
// system's driver are large shared libraries that the window would otherwise load (and link) on
// the main thread while the player waits; loading them on a worker lets the main thread open the
// display meanwhile. The title is composed on another worker at the same time. While a library
// loads, no other thread of the process can load a library or start a thread, so everything that
// does either comes first: the title's worker, and SDL's event queue, whose start loads and
// connects to the desktop bus. And X11's input method reads the locale's whole compose table when
// the display opens, for typed text the game never takes.
#include "engine/backend/sdl/first_picture_painter.h"

#include <optional>

namespace engine {

// Before the window opens (on the main thread, before other threads read the environment), when
// there is a display to open: composes the picture set with SetFirstPicture (if any) on a worker
// for a window of width × height, starts SDL's event queue and, once per run, starts loading the
// OpenGL libraries on a worker. Unless the player names a compose table (XCOMPOSEFILE), gives the
// display an empty one. Missing libraries are skipped: the window then reports the failure as
// before.
void WarmUpDisplay(int width, int height);
// The window's side: the picture composed ahead, once it is done; nothing when none was started
// (or it was taken already).
std::optional<ComposedFirstPicture> TakeComposedFirstPicture();
// Once the window is open, or has failed to open: waits for the libraries' loading and the
// picture's composing to end (a process must not exit while a library is still being loaded and
// set up), lets go of the event queue the warm-up started and takes the empty compose table back
// out of the environment, so programs the game starts (the browser for a link) get the player's
// own.
void EndDisplayWarmUp();

} // namespace engine
