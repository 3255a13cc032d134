#pragma once
// The one place the publisher services reach the adverts package: starting it and showing an
// interstitial. Pages never call the package for interstitials themselves.
namespace game {

// Starts the adverts package once per run.
void InitializeAdverts();
// Shows an interstitial advert when the package has one; a missing advert is not reported.
void ShowInterstitialAdvert();

} // namespace game
