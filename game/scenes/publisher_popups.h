#pragma once
// The publisher services' objects in the first scene: the hub with its loading overlay, prompts,
// menu advert and exit popups, and the more-games component with its icons, carousel page and
// level-end advert. Both live for the whole run, so their interface hangs below their own objects.
namespace game {

class VARNConfigs;
class VARNMoreGames;

// Creates the hub and the more-games component with their design values (assets/publisher.json)
// and every popup they show; returns the hub.
VARNConfigs* BuildPublisherServices();

} // namespace game
