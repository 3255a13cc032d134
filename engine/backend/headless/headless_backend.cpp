#include "engine/backend/headless/headless_backend.h"

namespace engine {

bool InstallHeadlessBackend(Engine& engine) {
    (void)engine; // the engine's services already do everything a run without a window needs
    return true;
}

} // namespace engine
