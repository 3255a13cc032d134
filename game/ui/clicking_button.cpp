/*
 * Registers the click before handing the button back, so listeners that callers add to the result
 * come after it.
 */
#include "game/ui/clicking_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/state/sound_manager.h"

namespace game::ui {

engine::Button* AddClickingButton(engine::GameObject* object) {
    auto* button = object->AddComponent<engine::Button>();
    button->onClick.AddListener([] { SoundManager::Click(); });
    return button;
}

} // namespace game::ui
