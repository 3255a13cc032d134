#pragma once
// The adverts package: interstitial adverts and rewarded videos behind one small interface.
// A provider shows them (the game's own house adverts on the desktop, a scripted one in headless
// runs, a real ad network later); the package makes sure each request ends in exactly one answer,
// delivered on the main thread in the frame's poll step, and that only one advert runs at a time.
#include "engine/core/internal/subsystem.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class AdKind { interstitial, rewarded };
// How a request ended: an interstitial was shown (and closed); a video was watched to the end
// or closed early; nothing could be shown.
enum class AdOutcome { shown, watched, skipped, unavailable };

struct AdEvent {
    AdKind kind = AdKind::interstitial;
    AdOutcome outcome = AdOutcome::shown;
};
// "ad: interstitial", "ad: rewarded -> watched", "ad: rewarded -> skipped", "ad: rewarded -> unavailable".
std::string_view AdEventLine(const AdEvent& event);

// The answer a provider gives for one request; it must be called exactly once.
using AdFinished = std::function<void(AdOutcome)>;

// What shows the adverts. A provider may answer at once or frames later.
class AdProvider {
public:
    virtual ~AdProvider() = default;
    // Prepares the provider (loading, connecting); called once, before the first advert.
    virtual void Initialize() {}
    // Shows an interstitial; answers shown once it has closed, or unavailable.
    virtual void ShowInterstitial(AdFinished finished) = 0;
    // Shows a rewarded video; answers watched, skipped or unavailable.
    virtual void ShowRewardedVideo(AdFinished finished) = 0;
};

// The package's state, one per engine: Engine::Current().Service<AdsService>().
class AdsService : public Subsystem {
public:
    // Replaces the provider (tests, a real network). The default is chosen by the backend: house
    // adverts with a window, the scripted provider in headless runs.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider();

    void Initialize();
    bool initialized() const { return initialized_; }
    void ShowInterstitial();
    void ShowRewardedVideo(std::function<void(bool completed)> callback);
    // An advert was requested and has not answered yet.
    bool busy() const { return busy_; }

    // Hears every answer as it is delivered (script lines, tests); returns an id for RemoveListener.
    int AddListener(std::function<void(const AdEvent&)> listener);
    void RemoveListener(int id);

    // Step 7: delivers the answers that came in since the last frame.
    void OnPoll() override;

private:
    struct Pending {
        AdKind kind;
        AdOutcome outcome;
        std::function<void(bool)> callback;
        bool endsShow = true; // false for a request refused while another advert ran
    };
    AdFinished Answer(AdKind kind, std::function<void(bool)> callback);
    void Deliver(Pending pending);

    std::unique_ptr<AdProvider> provider_;
    bool initialized_ = false;
    bool busy_ = false;
    unsigned request_ = 0; // answers of a replaced provider's request are dropped
    std::vector<Pending> pending_;
    std::vector<std::pair<int, std::function<void(const AdEvent&)>>> listeners_;
    int nextListener_ = 1;
};

namespace Ads {
// Prepares the adverts provider (the hub calls this at start-up).
void Initialize();
// Shows an interstitial advert if one is available; nothing is reported back.
void ShowInterstitial();
// Shows a rewarded video; `callback` runs once, on the main thread, with true only when the video
// was watched to the end. A request while another advert runs is answered false.
void ShowRewardedVideo(std::function<void(bool completed)> callback);
// An advert is on screen or awaiting its answer.
bool IsShowing();
} // namespace Ads

} // namespace engine
