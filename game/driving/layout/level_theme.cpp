#include "game/driving/layout/level_theme.h"

#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"

namespace game {

void LevelTheme::OnEnable() {
    engine::RenderSettings& look = engine::RenderSettings::Current();
    look.skyTopColor = skyTopColor;
    look.skyHorizonColor = skyHorizonColor;
    look.fog = true;
    look.fogMode = engine::FogMode::Linear;
    look.fogColor = fogColor;
    look.fogStartDistance = fogStartDistance;
    look.fogEndDistance = fogEndDistance;
    look.ambientLight = ambientLight;
    look.sunColor = sunColor;
    look.sunIntensity = sunIntensity;
    // The play scene lights with its own directional lamp; it takes the course's sun.
    if (engine::Light* sun = engine::Light::Sun()) {
        sun->color = sunColor;
        sun->intensity = sunIntensity;
    }
}

} // namespace game
