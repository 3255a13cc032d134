/*
 * Turns what the game asks of the device into changes on the one DeviceService and, for actions,
 * into recorded events. The functions in Application and Device look the service up on each call;
 * the actions go through Record, which stores the event and tells the listeners. Toast text, its
 * time left and the keep-awake flag are only stored here, for the window side to act on. OnRender
 * does the upkeep once per call: it collects finished browser openers, shows the store's notice
 * and runs down the toast.
 */
#include "engine/device/device.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/device/reachability.h"
#include "engine/device/share_sheet.h"
#include "engine/device/spawn_process.h"
#include "engine/net/web_request.h"
#include "engine/store/prefs.h"

namespace engine {

namespace {
constexpr float kToastSeconds = 2.5f;
constexpr double kRouteRecheckSeconds = 3.0;

DeviceService& Service() { return Engine::Current().Service<DeviceService>(); }

// Hands the address to the desktop's opener as one argument: no shell sees it.
void LaunchBrowser(const std::string& url) {
    const int pid = SpawnDetached({"xdg-open", url});
    if (pid < 0) {
        Log("device", "could not start xdg-open to open a link");
        return;
    }
    // Remembered so that OnRender can collect the process once it ends.
    Service().RememberChild(pid);
}
} // namespace

// Listeners run inside this call, in the order they were added. The loop walks a copy of the list,
// so a listener may add or remove listeners: one added now first hears the next event, and one
// removed now still gets this one.
void DeviceService::Record(std::string kind, std::string text) {
    events_.push_back({std::move(kind), std::move(text)});
    const DeviceEvent& event = events_.back();
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener(event);
}

// Ids count up from 1 and are not reused, so removing with an old id cannot hit a newer listener.
int DeviceService::AddListener(std::function<void(const DeviceEvent&)> listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void DeviceService::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void DeviceService::RememberChild(int pid) { children_.push_back(pid); }

void DeviceService::OnRender() {
    // Reap finished browser openers so none is left as a zombie.
    ReapFinished(children_);
    // The store says once if progress is not being saved or a damaged file was set aside.
    if (PrefsStore* store = Prefs::Bound())
        if (std::string notice = store->TakePlayerNotice(); !notice.empty()) Device::ShowToast(notice);
    // Unscaled time keeps the toast running out while game time is slowed or stopped. A notice
    // shown just above already loses this frame's time.
    if (toastSecondsLeft > 0.f) {
        toastSecondsLeft -= Engine::Current().time().unscaledDeltaTime;
        if (toastSecondsLeft <= 0.f) toastText.clear();
    }
}

namespace Application {
std::filesystem::path persistentDataPath() { return Engine::Current().options().dataDir; }
std::string productName() { return "Hero Drive"; }
std::string identifier() { return "com.herodrive.game"; }
// The event is recorded first, so listeners hear of it before the engine is asked to stop.
void Quit() {
    Service().Record("quit", "");
    Engine::Current().RequestQuit();
}
void SetKeepScreenOn(bool keepOn) {
    Service().keepScreenOn = keepOn;
    Service().Record("keep-awake", keepOn ? "on" : "off");
}
// The network switch is asked first, then the fixed answer, and only then the machine. A found
// route is reported as ReachableViaLocalArea whatever its kind; ReachableViaCarrier can only come
// from the fixed answer.
NetworkReachability internetReachability() {
    if (!Network::IsEnabled()) return NetworkReachability::NotReachable;
    DeviceService& s = Service();
    if (s.reachability) return *s.reachability;
    const double now = Engine::Current().time().unscaledTime;
    // A negative time means no reading yet. After a reading at 10.0 s, calls up to 12.9 s reuse it
    // and one at 13.0 s reads again.
    if (s.routeCheckedAt < 0.0 || now - s.routeCheckedAt >= kRouteRecheckSeconds) {
        s.routeFound = HasNetworkRoute();
        s.routeCheckedAt = now;
    }
    return s.routeFound ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable;
}
} // namespace Application

namespace Device {
void OpenURL(std::string_view url, LinkOrigin origin) {
    std::string whyNot;
    std::string address = ResolveLink(url, origin, &whyNot);
    // A refused link leaves no event; an empty one is dropped without even a log line.
    if (address.empty()) {
        if (!url.empty()) Log("device", "did not open a link: " + whyNot);
        return;
    }
    DeviceService& s = Service();
    // The event holds the resolved address and is recorded whether or not a browser is started.
    s.Record("url", address);
    if (s.launchExternal) LaunchBrowser(address);
}

void ShareText(std::string_view text, std::string_view subject) {
    Service().Record("share", std::string(text));
    ShareSheet::Open(std::string(subject), std::string(text));
}

void CopyToClipboard(std::string_view text) {
    DeviceService& s = Service();
    if (s.clipboardWriter) s.clipboardWriter(text);
    s.Record("clipboard", std::string(text));
}

// There is no queue: a new toast replaces the one showing and starts the full time again.
void ShowToast(std::string_view text) {
    DeviceService& s = Service();
    s.toastText = std::string(text);
    s.toastSecondsLeft = kToastSeconds;
    s.Record("toast", std::string(text));
}
} // namespace Device

} // namespace engine
