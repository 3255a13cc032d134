#pragma once
// CharacterManager: the character selection page. It owns the slot of the character on show,
// which is also the rider of the next drive.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class CharacterManager : public engine::Component {
public:
    static engine::AppStatic<std::int32_t> characterIndex;
};

} // namespace game
