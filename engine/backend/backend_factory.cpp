#include "engine/backend/backend.h"
#include "engine/core/engine.h"

namespace engine {

bool InstallBackend(Engine& engine, std::string& whyNot) {
    if (engine.options().backend == BackendKind::headless) return true;
    whyNot = "the window backend is not available in this build; run with --headless";
    return false;
}

} // namespace engine
