#pragma once
// SuperHeroAnimManager: a showcase character that plays the pose numbered `animCount`.
#include "engine/anim/animator.h"
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class SuperHeroAnimManager : public engine::Component {
public:
    engine::Ref<engine::Animator> superheroAnimController;
    std::int32_t animCount = 0; // design-time

    // Takes the object's animator and sets its "anim" parameter to animCount.
    void Start() override;
};

} // namespace game
