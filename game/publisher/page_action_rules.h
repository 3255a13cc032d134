#pragma once
// The decisions behind the page actions, apart from the hub so they read (and test) on their own:
// which page's interstitial flag applies and whether a completed level is one of the prompt levels.
#include "game/publisher/remote_configuration.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

// Entries of the page-flag list. They are not the numbers of Pagetype: the play area has none.
enum class PageFlagEntry : int {
    menu = 0,
    levelselection = 1,
    upgrade = 2,
    levelcomplete = 3,
    levelfail = 4,
    pause = 5
};

// True when interstitials are on (`showAds` 1) and the page's entry of the flag list is exactly 1;
// a missing list or entry counts as off.
bool InterstitialOn(const RemoteConfiguration& settings, PageFlagEntry entry);
// True when `levels` is present and its entry 0 or 1 equals `level`.
bool IsPromptLevel(const std::optional<std::vector<float>>& levels, std::int32_t level);

} // namespace game
