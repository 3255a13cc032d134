#pragma once
// The backend that draws, plays and feeds input for an engine. The headless backend adds
// nothing; the window backend installs its services (window, renderer, audio, input feed).
#include <filesystem>
#include <string>

namespace engine {

class Engine;

// Installs the backend named in the engine's options. Returns false (with a one-line reason)
// when it cannot start, e.g. when there is no display.
bool InstallBackend(Engine& engine, std::string& whyNot);

// Draws the current frame and writes it as a PNG; false when there is no window or the file
// cannot be written.
bool SaveScreenshot(Engine& engine, const std::filesystem::path& png);

} // namespace engine
