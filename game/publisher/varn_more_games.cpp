#include "game/publisher/varn_more_games.h"

namespace game {

engine::AppStatic<engine::Ref<VARNMoreGames>> VARNMoreGames::instance;

void VARNMoreGames::Awake() { instance = engine::Ref<VARNMoreGames>(this); }

// The level-end advert: filled by the more-games work.
void VARNMoreGames::DisableLCAd() {}

// The small icon: filled by the more-games work.
void VARNMoreGames::EnableRandomMGIcon() {}

// The small icon: filled by the more-games work.
void VARNMoreGames::DisableRandomMGIcon() {}

} // namespace game
