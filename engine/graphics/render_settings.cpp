/*
 * Fetches the settings from the current engine on every call, caching nothing.
 */
#include "engine/graphics/render_settings.h"

#include "engine/core/engine.h"

namespace engine {

RenderSettings& RenderSettings::Current() { return Engine::Current().Service<RenderSettings>(); }

} // namespace engine
