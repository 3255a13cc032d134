/*
 * Answers two yes-or-no questions from the settings passed in, keeping no state.
 */
#include "game/publisher/page_action_rules.h"

namespace game {

bool InterstitialOn(const RemoteConfiguration& settings, PageFlagEntry entry) {
    if (settings.showAds != 1 || !settings.adsInPageType) return false;
    // The bounds check covers short lists: pause is entry 5 and needs six flags.
    const auto index = static_cast<std::size_t>(entry);
    return index < settings.adsInPageType->size() && (*settings.adsInPageType)[index] == 1.f;
}

bool IsPromptLevel(const std::optional<std::vector<float>>& levels, std::int32_t level) {
    if (!levels) return false;
    // The lists hold floats, so the level is converted before comparing.
    const float asNumber = static_cast<float>(level);
    for (std::size_t i = 0; i < 2 && i < levels->size(); ++i)
        if ((*levels)[i] == asNumber) return true;
    return false;
}

} // namespace game
