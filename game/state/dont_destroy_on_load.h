#pragma once
// DontDestroyOnLoad: keeps its object alive across scene loads from the moment it wakes.
#include "engine/core/component.h"

namespace game {

class DontDestroyOnLoad : public engine::Component {
public:
    void Awake() override;
};

} // namespace game
