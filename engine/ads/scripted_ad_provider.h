#pragma once
// ScriptedAdProvider: the headless adverts provider. Nothing is drawn; every request answers at
// once with the outcome a test or a script chose ("complete" until told otherwise).
#include "engine/ads/ads.h"

namespace engine {

enum class ScriptedAdResult { complete, skip, unavailable };

class ScriptedAdProvider : public AdProvider {
public:
    ScriptedAdResult result = ScriptedAdResult::complete;

    // complete and skip both show the interstitial; unavailable shows none.
    void ShowInterstitial(AdFinished finished) override;
    // complete: watched; skip: skipped; unavailable: unavailable.
    void ShowRewardedVideo(AdFinished finished) override;
};

namespace Ads {
// Makes every following request answer `result`, putting a scripted provider in place first
// when another one is installed.
void SetScriptedResult(ScriptedAdResult result);
} // namespace Ads

} // namespace engine
