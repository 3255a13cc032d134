#pragma once
// TitleGlowAnimation: a glint that sweeps across a title every 3 s (first 2 s after the title
// starts), jumping back to its start `delay` seconds into each sweep.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class TitleGlowAnimation : public engine::Component {
public:
    float moveFrom = 0.f; // local x where each sweep starts
    float moveTo = 0.f;   // local x where each sweep ends
    float time = 1.f;     // seconds per sweep
    float delay = 1.f;    // seconds after a sweep's start at which the glint jumps back

    // Starts the repeating sweep.
    void Start() override;

private:
    engine::Routine Sweep();
};

} // namespace game
