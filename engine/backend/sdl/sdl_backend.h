#pragma once
// The window backend: checks for a display, then installs the window, the OpenGL renderer, input
// and audio services.
#include <string>

namespace engine {

class Engine;

// True when SDL can be expected to open a window here: an X11 or Wayland display is named, or
// SDL_VIDEODRIVER asks for the offscreen driver.
bool DisplayAvailable();
// Installs SdlWindow, SdlTextRasterizer, GlRenderer, SdlInput and SdlAudio on `engine`; false with a
// one-line reason (and nothing installed) otherwise.
bool InstallSdlBackend(Engine& engine, std::string& whyNot);

} // namespace engine
