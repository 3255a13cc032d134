#pragma once
// RewardedAds: the dispatcher on every watch-a-video button. A press asks the adverts package for
// a rewarded video; a video watched to the end grants the reward the button was set up with.
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class RewardedAds : public engine::Component {
public:
    // What a watched video grants. The numbers are fixed: buttons are set up by them.
    enum class RewardType : std::int32_t {
        coins = 0,
        doublesCoins = 1,
        getfullnitro = 2,
        extraLives = 3,
        lcFourTimesScore = 4,
        watchVideoToUnlockUpgrade = 5
    };

    // Design-time.
    RewardType rewardtype = RewardType::coins;
    std::int32_t videoRewardCoins = 0; // coins of the coin types; lcFourTimesScore overwrites it

    // The button's press: the click, then a rewarded video with VideoComplete as its answer.
    void ShowRewardedAds();
    // The video's answer: grants by the reward type in force now, only when `completed`.
    void VideoComplete(bool completed);
};

} // namespace game
