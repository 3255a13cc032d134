#pragma once
// LevelTheme: the time of day of a career course. When its level is switched on it sets the
// scene's sky gradient, fog and ambient light and tints the sun, so each course has its own mood.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace game {

class LevelTheme : public engine::Component {
public:
    engine::Color skyTopColor{0.25f, 0.47f, 0.85f, 1.f};
    engine::Color skyHorizonColor{0.72f, 0.82f, 0.95f, 1.f};
    engine::Color fogColor{0.72f, 0.82f, 0.95f, 1.f};
    float fogStartDistance = 120.f;
    float fogEndDistance = 520.f;
    engine::Color ambientLight{0.42f, 0.45f, 0.52f, 1.f};
    engine::Color sunColor{1.f, 0.96f, 0.88f, 1.f};
    float sunIntensity = 1.f;

    // Applies the look to the running scene's render settings and its sun.
    void OnEnable() override;
};

} // namespace game
