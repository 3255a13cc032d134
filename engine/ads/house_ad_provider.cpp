/*
 * Passes each advert request to the overlay with the shared creatives and a running index.
 */
#include "engine/ads/house_ad_provider.h"

#include "engine/ads/house_ad_overlay.h"

namespace engine {

namespace {
HouseAdCreatives& Stored() {
    static HouseAdCreatives creatives;
    return creatives;
}
} // namespace

namespace HouseAds {
void SetCreatives(HouseAdCreatives creatives) { Stored() = std::move(creatives); }
const HouseAdCreatives& Creatives() { return Stored(); }
} // namespace HouseAds

void HouseAdProvider::ShowInterstitial(AdFinished finished) {
    // The index is not wrapped here: with three pictures, the fourth request passes 3.
    HouseAdOverlay::OpenInterstitial(HouseAds::Creatives(), nextPicture_++, std::move(finished));
}

void HouseAdProvider::ShowRewardedVideo(AdFinished finished) {
    HouseAdOverlay::OpenVideo(HouseAds::Creatives(), nextSubject_++, std::move(finished));
}

} // namespace engine
