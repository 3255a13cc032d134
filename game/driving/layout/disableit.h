#pragma once
// Disableit: a marker that hides its meshes when it starts and switches itself off again
// `Timervalue` seconds after each time it is switched on.
#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <vector>

namespace game {

class Disableit : public engine::Component {
public:
    float Timervalue = 3.f;                                // design-time, seconds
    std::vector<engine::Ref<engine::Transform>> waypoints; // the object and all its children

    // Collects the transforms and switches their mesh renderers off.
    void Start() override;
    // Switches the object off again Timervalue seconds later.
    void OnEnable() override;

private:
    void SwitchOff();
};

} // namespace game
