#include "game/publisher/varn_more_games.h"

namespace game {

engine::AppStatic<engine::Ref<VARNMoreGames>> VARNMoreGames::instance;

void VARNMoreGames::Awake() { instance = engine::Ref<VARNMoreGames>(this); }

// Hides the level-end advert.
// HOOK-PENDING: level-end more-games advert — see game/publisher/README.md.
void VARNMoreGames::DisableLCAd() {}

// Shows the small more-games icon.
// HOOK-PENDING: more-games icon — see game/publisher/README.md.
void VARNMoreGames::EnableRandomMGIcon() {}

// Hides the small more-games icon.
// HOOK-PENDING: more-games icon — see game/publisher/README.md.
void VARNMoreGames::DisableRandomMGIcon() {}

} // namespace game
