/*
 * Switches on one randomly picked character at start; the others keep their state, and an empty
 * list does nothing.
 */
#include "game/driving/layout/generate_random_char.h"

#include "engine/core/random.h"

namespace game {

void GenerateRandomChar::Start() {
    if (characters.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(characters.size()));
    if (auto* character = characters[static_cast<std::size_t>(pick)].get()) character->SetActive(true);
}

} // namespace game
