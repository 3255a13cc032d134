#pragma once
// RewardPopup: the social rewards popup. Each of four offers (a page to like, a channel to
// subscribe to, two accounts to follow) opens its page, pays its coins at once and goes for good;
// one of the bottom buttons pulses to draw the eye.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class RewardPopup : public engine::Component {
public:
    // The stored keys, "true" once an offer was taken.
    static constexpr const char* isFbLiked = "isFBLiked";
    static constexpr const char* isSubscribed = "isSubscribed";
    static constexpr const char* isInstagramFollowed = "isInstagram";
    static constexpr const char* isTwitterFollowed = "isTwitterFollowed";

    // Design-time.
    std::array<std::int32_t, 4> SocialAmounts{}; // Facebook, YouTube, Instagram, Twitter
    engine::Ref<engine::GameObject> FbLikeText, SubscribeText, instagramText, twitterText;
    engine::Ref<engine::GameObject> fbLikeBtn, subscribeBtn, instagramBtn, twitterBtn;
    std::vector<engine::Ref<engine::GameObject>> AllBottomBtns;
    std::string FBPageLink, YoutubeChannelLink, InstaPageLink, twitterPageLink;

    // The first time the popup shows: the amounts, the pulse in a second, taken offers hidden.
    void Start() override;
    // Every button of the popup: "FbLike", "Subscribe", "Instagram", "Twitter", "CloseBtn".
    void OnButtonClicked(const std::string& name);
    // Starts the pulse on one bottom button drawn at random.
    void TweenRandomButtons();

private:
    void TakeOffer(const std::string& link, const char* key, std::int32_t amount, engine::GameObject* button);
};

} // namespace game
