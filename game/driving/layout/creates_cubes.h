#pragma once
// CreatesCubes: builds a stack of coloured blocks from a template when it starts — rows along x,
// columns along z, and `depth` copies standing at each place (the depth index does not move them).
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CreatesCubes : public engine::Component {
public:
    std::string cubeTemplate;           // design-time: the registered block template to copy
    std::int32_t rows = 1;              // design-time
    std::int32_t columns = 1;           // design-time
    std::int32_t depth = 1;             // design-time
    float SpaceBetweenObjs = 1.f;       // design-time
    std::vector<engine::Color> myColor; // design-time: each copy draws one

    // Builds the copies.
    void Start() override;

    const std::vector<engine::Ref<engine::GameObject>>& copies() const { return copies_; }

private:
    std::vector<engine::Ref<engine::GameObject>> copies_;
};

} // namespace game
