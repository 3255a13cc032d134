/*
 * Pays coins once for each social offer. Start fills in the amounts and hides the offers whose
 * stored key reads "true"; OnButtonClicked maps a button name to its link, key, amount and object,
 * and TakeOffer does the rest. The stored keys are the shared state, so an offer taken in an
 * earlier run stays hidden.
 */
#include "game/rewards/reward_popup.h"

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "game/state/game_enums_manager.h"

namespace game {

namespace {

void WriteAmount(engine::GameObject* holder, std::int32_t amount) {
    if (!holder) return;
    // The text may sit on the holder itself or on a child, so the holder is tried first; with
    // neither, nothing is written.
    engine::Text* text = holder->GetComponent<engine::Text>();
    if (!text) text = holder->GetComponentInChildren<engine::Text>(true);
    if (text) text->text = std::to_string(amount);
}

// A key not yet stored reads as empty text, so its offer counts as open.
bool Taken(const char* key) { return engine::Prefs::GetString(key, "") == "true"; }

void Hide(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

} // namespace

void RewardPopup::Start() {
    WriteAmount(FbLikeText.get(), SocialAmounts[0]);
    WriteAmount(SubscribeText.get(), SocialAmounts[1]);
    WriteAmount(instagramText.get(), SocialAmounts[2]);
    WriteAmount(twitterText.get(), SocialAmounts[3]);
    Invoke(&RewardPopup::TweenRandomButtons, 1.f);
    if (Taken(isFbLiked)) Hide(fbLikeBtn.get());
    if (Taken(isSubscribed)) Hide(subscribeBtn.get());
    if (Taken(isInstagramFollowed)) Hide(instagramBtn.get());
    if (Taken(isTwitterFollowed)) Hide(twitterBtn.get());
}

void RewardPopup::TakeOffer(const std::string& link, const char* key, std::int32_t amount, engine::GameObject* button) {
    // A hidden offer is gone for good: a second press in the same frame pays nothing more.
    if (Taken(key)) return;
    engine::Device::OpenURL(link);
    // Stored before the coins are added, so the check above stops a repeated press.
    engine::Prefs::SetString(key, "true");
    GameEnumsManager::AddCoins(amount);
    Hide(button);
}

void RewardPopup::OnButtonClicked(const std::string& name) {
    if (name == "FbLike")
        TakeOffer(FBPageLink, isFbLiked, SocialAmounts[0], fbLikeBtn.get());
    else if (name == "Subscribe")
        TakeOffer(YoutubeChannelLink, isSubscribed, SocialAmounts[1], subscribeBtn.get());
    else if (name == "Instagram")
        TakeOffer(InstaPageLink, isInstagramFollowed, SocialAmounts[2], instagramBtn.get());
    else if (name == "CloseBtn")
        gameObject()->SetActive(false);
    else if (name == "Twitter")
        TakeOffer(twitterPageLink, isTwitterFollowed, SocialAmounts[3], twitterBtn.get());
}

void RewardPopup::TweenRandomButtons() {
    if (AllBottomBtns.empty()) return;
    // The pick indexes the list directly and must stay below its size: four buttons allow 0 to 3.
    // An empty list has no valid pick and returns earlier.
    const int pick = engine::Random::Range(0, static_cast<int>(AllBottomBtns.size()));
    if (auto* button = AllBottomBtns[static_cast<std::size_t>(pick)].get())
        engine::Tween::ScaleTo(button, {.x = 1.08f, .y = 1.08f, .time = 0.25f, .looptype = engine::LoopType::loop});
}

} // namespace game
