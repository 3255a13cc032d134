#pragma once
// HouseAdOverlay: one house advert on screen — its canvas above every page, the studio its video
// is filmed in, the pause it holds on the game, and the answer it owes the adverts package.
#include "engine/ads/ads.h"
#include "engine/ads/house_ad_provider.h"
#include "engine/core/component.h"

#include <vector>

namespace engine {

class Button;
class Canvas;
class Light;
class Text;

class HouseAdOverlay : public Component {
public:
    // Builds the picture advert (picture `index` of the creatives, in turn) and pauses the game.
    static HouseAdOverlay* OpenInterstitial(const HouseAdCreatives& creatives, int index, AdFinished finished);
    // Builds the video advert (subject and caption `index`, in turn) and pauses the game.
    static HouseAdOverlay* OpenVideo(const HouseAdCreatives& creatives, int index, AdFinished finished);

    static constexpr int kSortingOrder = 30000; // above every page and popup of the game

    // Seconds of real time since the advert opened.
    float elapsed() const { return elapsed_; }
    bool isVideo() const { return video_; }

    // Counts real time (the game is paused): shows the close control, runs the countdown and the
    // turntable, and closes on the back key once the close control shows.
    void Update() override;
    // Gone without being closed (torn down with the engine): the game is unpaused, the answer given.
    void OnDestroy() override;

private:
    static HouseAdOverlay* OpenCommon(bool video, float length, AdFinished finished);
    void Close();
    void Finish();
    void RestoreScene();

    bool video_ = false;
    bool finished_ = false;
    float elapsed_ = 0.f;
    float length_ = 0.f; // interstitial: wait before the close control; video: its length
    float turnSpeed_ = 0.f;
    float savedTimeScale_ = 1.f;
    AdFinished answer_;
    Ref<GameObject> closeButton_;
    Ref<Text> countdown_;
    Ref<GameObject> studio_;
    Ref<GameObject> turntable_;
    std::vector<Ref<Light>> dimmedSuns_;      // the scene's suns, switched off while the studio is lit
    std::vector<Ref<Canvas>> hiddenCanvases_; // the pages' canvases, set aside while the video plays
};

} // namespace engine
