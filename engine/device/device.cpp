#include "engine/device/device.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace engine {

namespace {
constexpr float kToastSeconds = 2.5f;

DeviceService& Service() { return Engine::Current().Service<DeviceService>(); }

bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://") || url.starts_with("market://");
}

// Hands the address to the desktop's opener as one argument: no shell sees it.
void LaunchBrowser(const std::string& url) {
    pid_t pid = 0;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log("device", "could not start xdg-open");
        return;
    }
    Service().RememberChild(pid);
}
} // namespace

void DeviceService::Record(std::string kind, std::string text) {
    events_.push_back({std::move(kind), std::move(text)});
    const DeviceEvent& event = events_.back();
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener(event);
}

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
    std::erase_if(children_, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
    if (toastSecondsLeft > 0.f) {
        toastSecondsLeft -= Engine::Current().time().unscaledDeltaTime;
        if (toastSecondsLeft <= 0.f) toastText.clear();
    }
}

namespace Application {
std::filesystem::path persistentDataPath() { return Engine::Current().options().dataDir; }
std::string productName() { return "Hero Drive"; }
std::string identifier() { return "com.herodrive.game"; }
void Quit() {
    Service().Record("quit", "");
    Engine::Current().RequestQuit();
}
void SetKeepScreenOn(bool keepOn) { Service().Record("keep-awake", keepOn ? "on" : "off"); }
NetworkReachability internetReachability() { return Service().reachability; }
} // namespace Application

namespace Device {
void OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log("device", "refused to open a non-web address");
        return;
    }
    DeviceService& s = Service();
    s.Record("url", std::string(url));
    if (s.launchExternal) LaunchBrowser(std::string(url));
}

void ShareText(std::string_view text) { Service().Record("share", std::string(text)); }

void ShowToast(std::string_view text) {
    DeviceService& s = Service();
    s.toastText = std::string(text);
    s.toastSecondsLeft = kToastSeconds;
    s.Record("toast", std::string(text));
}
} // namespace Device

} // namespace engine
