/*
 * Forwards the publisher's two advert calls to the engine's adverts package.
 */
#include "game/publisher/publisher_adverts.h"

#include "engine/ads/ads.h"

namespace game {

void InitializeAdverts() { engine::Ads::Initialize(); }

void ShowInterstitialAdvert() { engine::Ads::ShowInterstitial(); }

} // namespace game
