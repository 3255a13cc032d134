#pragma once
// HouseAdProvider: the desktop's adverts, made from the game's own material. An interstitial is a
// full-screen promotion picture whose close control appears after a short wait; a rewarded video
// is a short sequence the engine renders (the game's subject on a turntable, with a caption and a
// countdown) whose close control reports "not watched" until the countdown has run out. While one
// is on screen the game is paused (time scale 0) and only the advert hears input.
#include "engine/ads/ads.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// What the house adverts show; the game hands it over at start-up (the engine knows no vehicles).
struct HouseAdCreatives {
    std::vector<std::string> pictures; // sprite names of the promotion pictures, shown in turn
    // Or: composes promotion picture `index` (0 … pictureCount − 1) from interface elements inside
    // `frame` (1560 × 878 canvas units); used when set, in place of `pictures`.
    std::function<void(GameObject* frame, int index)> buildPicture;
    int pictureCount = 0;
    std::vector<std::string> captions; // one caption per video subject, shown in turn
    // Builds video subject `index` (0 … subjectCount − 1) as children of `turntable`, standing on
    // its top at the origin and about 4 units long; none leaves the turntable bare.
    std::function<void(GameObject* turntable, int index)> buildSubject;
    int subjectCount = 0;
    float interstitialCloseDelay = 3.f; // seconds of real time before the close control shows
    float videoSeconds = 6.f;           // length of a rewarded video
    float turntableDegreesPerSecond = 50.f;
};

namespace HouseAds {
// Sets the material of every later house advert (process-wide, like the scenes).
void SetCreatives(HouseAdCreatives creatives);
const HouseAdCreatives& Creatives();
} // namespace HouseAds

class HouseAdProvider : public AdProvider {
public:
    // Opens the picture overlay; answers shown when the player closes it.
    void ShowInterstitial(AdFinished finished) override;
    // Opens the video overlay; answers watched or skipped when the player closes it.
    void ShowRewardedVideo(AdFinished finished) override;

private:
    int nextPicture_ = 0;
    int nextSubject_ = 0;
};

} // namespace engine
