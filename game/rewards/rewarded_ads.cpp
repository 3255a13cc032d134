/*
 * Turns a fully watched video into the reward its button was set up with. ShowRewardedAds only
 * requests the video; VideoComplete runs as the answer and picks the grant by rewardtype. The coin
 * types add an amount and end in a shared toast, while the other types hand over to a manager or
 * grant nothing, and return without one.
 */
#include "game/rewards/rewarded_ads.h"

#include "engine/ads/ads.h"
#include "engine/core/game_object.h"
#include "game/driving/play/in_game_manager.h"
#include "game/garage/watch_video_to_unlock.h"
#include "game/publisher/varn_configs.h"
#include "game/results/level_complete.h"
#include "game/rewards/welcome_bonus.h"
#include "game/state/sound_manager.h"

#include <limits>

namespace game {

namespace {

std::int32_t Twice(std::int32_t amount) {
    // Doubles in 64 bits and then caps: 1,500,000,000 becomes 3,000,000,000 and is held at
    // 2,147,483,647 instead of overflowing.
    const std::int64_t doubled = std::int64_t{amount} * 2;
    if (doubled > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (doubled < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(doubled);
}

void Toast(const std::string& text) {
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->ShowToast(text);
}

} // namespace

void RewardedAds::ShowRewardedAds() {
    SoundManager::Click();
    // The answer may come frames later: it finds the button again through its handle, and a
    // button gone with its page grants nothing.
    engine::Ads::ShowRewardedVideo([self = engine::Ref<RewardedAds>(this)](bool completed) {
        if (RewardedAds* button = self.get()) button->VideoComplete(completed);
    });
}

void RewardedAds::VideoComplete(bool completed) {
    if (!completed) return;
    std::int32_t granted = 0;
    switch (rewardtype) {
    case RewardType::coins:
        granted = videoRewardCoins;
        VARNConfigs::AddCoinsInPages(granted);
        break;
    case RewardType::doublesCoins:
        granted = Twice(videoRewardCoins);
        VARNConfigs::AddCoinsInPages(granted);
        break;
    case RewardType::extraLives:
        if (InGameManager* manager = InGameManager::instance->get()) manager->PreLevelFailSuccessEvent();
        return;
    case RewardType::lcFourTimesScore: {
        // The amount is read from the level-complete page when the answer arrives; if the page is
        // gone, nothing is granted.
        LevelComplete* page = LevelComplete::instance->get();
        if (!page) return;
        videoRewardCoins = page->fourTimesScore;
        granted = videoRewardCoins;
        VARNConfigs::AddCoinsInPages(granted);
        // Hidden once paid, so the same score is not offered for another video.
        if (engine::GameObject* button = page->fourtimesScorevideoBtn.get()) button->SetActive(false);
        break;
    }
    case RewardType::watchVideoToUnlockUpgrade:
        if (WatchVideoToUnlock* unlock = WatchVideoToUnlock::instance->get()) unlock->WatchVideoSuccessEvent();
        return;
    case RewardType::getfullnitro: // the game has no nitro: nothing to grant
    default:
        return;
    }
    // Only the coin cases break out of the switch and arrive here.
    Toast(CoinsAddedToast(granted));
}

} // namespace game
