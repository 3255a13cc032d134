/*
 * Registers a canvas with the interface service while it is enabled and computes how its reference
 * resolution fits a screen.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/internal/ui_system.h"

#include <algorithm>

namespace engine {

void Canvas::OnEnable() { Engine::Current().Service<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = Engine::Current().FindService<UiSystem>()) ui->RemoveCanvas(*this);
}

CanvasFit Canvas::FitTo(float screenWidth, float screenHeight) const {
    CanvasFit fit;
    if (referenceResolution.x <= 0.f || referenceResolution.y <= 0.f) return fit;
    // The smaller ratio keeps the whole canvas visible: 1920×1080 on 1920×1200 gives scale 1 and
    // offset (0, 60).
    fit.scale = std::min(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
    if (fit.scale <= 0.f) fit.scale = 1.f;
    fit.offset = (Vector2{screenWidth, screenHeight} - referenceResolution * fit.scale) * 0.5f;
    return fit;
}

} // namespace engine
