/*
 * Shows or hides the rider picked by CharacterManager::characterIndex, first after a delay from
 * Start and then whenever a caller asks.
 */
#include "game/driving/play/enable_superheroes.h"

#include "game/garage/character_manager.h"

namespace game {

engine::AppStatic<engine::Ref<EnableSuperheroes>> EnableSuperheroes::instance;

void EnableSuperheroes::Awake() { instance = engine::Ref<EnableSuperheroes>(this); }

void EnableSuperheroes::Start() { Invoke(&EnableSuperheroes::EnableCharacter, 3.f); }

// Looks the index up afresh on each call; an index outside the list gives null, and both callers
// then do nothing.
engine::GameObject* EnableSuperheroes::Chosen() const {
    const int index = CharacterManager::characterIndex;
    if (index < 0 || index >= static_cast<int>(superheroes.size())) return nullptr;
    return superheroes[static_cast<std::size_t>(index)].get();
}

void EnableSuperheroes::EnableCharacter() {
    if (auto* rider = Chosen()) rider->SetActive(true);
}

void EnableSuperheroes::DisableCharacter() {
    if (auto* rider = Chosen()) rider->SetActive(false);
}

} // namespace game
