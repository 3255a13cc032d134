#pragma once
// Start-up help for the window. The OpenGL loader and the system's driver are large shared
// libraries that the window would otherwise load (and link) on the main thread while the player
// waits for the first picture; loading them on a worker first lets the main thread open the
// display connection meanwhile. And X11's input method reads the locale's whole compose table
// when the display opens, for typed text the game never takes.

namespace engine {

// Before the window opens (on the main thread, before other threads read the environment):
// starts loading the OpenGL libraries on a worker and, unless the player names a compose table
// (XCOMPOSEFILE), gives the display an empty one. Missing libraries are skipped: the window then
// reports the failure as before. The libraries load once per run.
void WarmUpDisplay();
// Once the window is open, or has failed to open: waits for the libraries' loading to end (a
// process must not exit while a library is still being loaded and set up) and takes the empty
// compose table back out of the environment, so programs the game starts (the browser for a link)
// get the player's own.
void EndDisplayWarmUp();

} // namespace engine
