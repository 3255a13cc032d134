#pragma once
// The headless backend: no window, no sound device, input only from code or a script. It adds no
// services — the engine's own model (audio positions, input state, toasts) runs unchanged.
namespace engine {

class Engine;

// Always succeeds; there is nothing to open.
bool InstallHeadlessBackend(Engine& engine);

} // namespace engine
