#pragma once
// GenerateRandomChar: shows one of its characters, drawn at random when it starts.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace game {

class GenerateRandomChar : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> characters; // design-time

    // Switches one uniformly drawn character on.
    void Start() override;
};

} // namespace game
