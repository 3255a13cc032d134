/*
 * Queues the answers of advert requests and hands them out from OnPoll. A show call sets busy_ and
 * gives the provider a closure made by Answer; when the provider calls it, the outcome goes into
 * pending_, and the next OnPoll passes it to the listeners and then to the caller's callback. The
 * number in request_ ties a closure to the request that is current.
 */
#include "engine/ads/ads.h"

#include "engine/ads/house_ad_provider.h"
#include "engine/ads/scripted_ad_provider.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

std::string_view AdEventLine(const AdEvent& event) {
    if (event.kind == AdKind::interstitial)
        return event.outcome == AdOutcome::unavailable ? "ad: interstitial -> unavailable" : "ad: interstitial";
    switch (event.outcome) {
    case AdOutcome::watched:
        return "ad: rewarded -> watched";
    case AdOutcome::skipped:
        return "ad: rewarded -> skipped";
    default:
        return "ad: rewarded -> unavailable";
    }
}

void AdsService::SetProvider(std::unique_ptr<AdProvider> provider) {
    provider_ = std::move(provider);
    ++request_; // an answer still owed by the old provider no longer counts
    // An answer dropped this way can no longer clear the flag, so it is cleared here.
    busy_ = false;
    // Before Initialize has run, the new provider is left alone; Initialize prepares it later.
    if (initialized_ && provider_) provider_->Initialize();
}

AdProvider& AdsService::provider() {
    if (!provider_) {
        // With a window the game's own house adverts show; a headless run answers as scripted.
        if (Engine::Current().options().backend == BackendKind::sdl)
            provider_ = std::make_unique<HouseAdProvider>();
        else
            provider_ = std::make_unique<ScriptedAdProvider>();
    }
    return *provider_;
}

void AdsService::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    provider().Initialize();
}

AdFinished AdsService::Answer(AdKind kind, std::function<void(bool)> callback) {
    const unsigned request = ++request_;
    // Shared, because copies of a std::function must all see that one of them has answered.
    auto answered = std::make_shared<bool>(false);
    return [this, request, kind, answered, callback = std::move(callback)](AdOutcome outcome) {
        if (*answered || request != request_) return; // one answer per request, none from a replaced provider
        *answered = true;
        // Only queued, so even a provider that answers inside the show call has the callback run
        // later, from OnPoll.
        pending_.push_back({kind, outcome, callback, true});
    };
}

void AdsService::ShowInterstitial() {
    Initialize();
    if (busy_) {
        Log("ads", "an advert is already showing; the interstitial is dropped");
        return;
    }
    busy_ = true;
    provider().ShowInterstitial(Answer(AdKind::interstitial, {}));
}

void AdsService::ShowRewardedVideo(std::function<void(bool completed)> callback) {
    Initialize();
    if (busy_) {
        // One video pays once: a second request while one runs is answered "not watched".
        pending_.push_back({AdKind::rewarded, AdOutcome::unavailable, std::move(callback), false});
        return;
    }
    busy_ = true;
    provider().ShowRewardedVideo(Answer(AdKind::rewarded, std::move(callback)));
}

int AdsService::AddListener(std::function<void(const AdEvent&)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void AdsService::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void AdsService::OnPoll() {
    if (pending_.empty()) return;
    // With the queue swapped out, a callback may request another advert: its answer joins the
    // emptied pending_ and waits for the next poll.
    std::vector<Pending> due;
    due.swap(pending_);
    for (Pending& p : due)
        Deliver(std::move(p));
}

void AdsService::Deliver(Pending pending) {
    // Cleared before anyone is told, so a listener or callback can start the next advert at once.
    if (pending.endsShow) busy_ = false;
    const AdEvent event{pending.kind, pending.outcome};
    // Iterates over a copy, so a listener may add or remove listeners during the call.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener(event);
    if (pending.callback) pending.callback(pending.outcome == AdOutcome::watched);
}

namespace Ads {
static AdsService& Service() { return Engine::Current().Service<AdsService>(); }
void Initialize() { Service().Initialize(); }
void ShowInterstitial() { Service().ShowInterstitial(); }
void ShowRewardedVideo(std::function<void(bool completed)> callback) {
    Service().ShowRewardedVideo(std::move(callback));
}
bool IsShowing() { return Service().busy(); }
} // namespace Ads

} // namespace engine
