/*
 * Answers each advert request inside the call itself, from a result field that SetScriptedResult
 * fills in beforehand.
 */
#include "engine/ads/scripted_ad_provider.h"

#include "engine/core/engine.h"

namespace engine {

void ScriptedAdProvider::ShowInterstitial(AdFinished finished) {
    // A skip still counts as shown here; only unavailable changes the answer.
    finished(result == ScriptedAdResult::unavailable ? AdOutcome::unavailable : AdOutcome::shown);
}

void ScriptedAdProvider::ShowRewardedVideo(AdFinished finished) {
    switch (result) {
    case ScriptedAdResult::complete:
        finished(AdOutcome::watched);
        break;
    case ScriptedAdResult::skip:
        finished(AdOutcome::skipped);
        break;
    case ScriptedAdResult::unavailable:
        finished(AdOutcome::unavailable);
        break;
    }
}

namespace Ads {
void SetScriptedResult(ScriptedAdResult result) {
    AdsService& ads = Engine::Current().Service<AdsService>();
    auto* scripted = dynamic_cast<ScriptedAdProvider*>(&ads.provider());
    if (!scripted) {
        auto owned = std::make_unique<ScriptedAdProvider>();
        // The raw pointer is taken first because owned is empty after the move, and the result is
        // still to be set below.
        scripted = owned.get();
        ads.SetProvider(std::move(owned));
    }
    scripted->result = result;
}
} // namespace Ads

} // namespace engine
