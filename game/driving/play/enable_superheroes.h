#pragma once
// EnableSuperheroes: the rider characters on the player's vehicle, one per character slot; the
// chosen one appears 3 s into the drive and the character button hides and shows it.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <vector>

namespace game {

class EnableSuperheroes : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<EnableSuperheroes>> instance;
    std::vector<engine::Ref<engine::GameObject>> superheroes; // design-time, by characterIndex

    // Becomes the instance.
    void Awake() override;
    // Shows the chosen rider 3 s later.
    void Start() override;
    void EnableCharacter();
    void DisableCharacter();

private:
    engine::GameObject* Chosen() const;
};

} // namespace game
