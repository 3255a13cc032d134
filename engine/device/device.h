#pragma once
// Device services: the app's identity and data folder, reachability, opening links, sharing,
// toasts, keeping the screen awake and quitting. Every call is recorded as a DeviceEvent so the
// headless build, scripts and tests can see what the game asked of the device.
#include "engine/core/internal/subsystem.h"
#include "engine/device/link_policy.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

struct DeviceEvent {
    std::string kind; // "toast", "url", "share", "clipboard", "keep-awake", "quit"
    std::string text;
};

// One per engine: Engine::Current().Service<DeviceService>().
class DeviceService : public Subsystem {
public:
    void Record(std::string kind, std::string text);
    const std::vector<DeviceEvent>& events() const { return events_; }
    int AddListener(std::function<void(const DeviceEvent&)> listener);
    void RemoveListener(int id);

    // Tests: a fixed answer in place of the machine's interfaces (the network switch still wins).
    std::optional<NetworkReachability> reachability;
    // Opens links in the desktop's browser (a process spawned without a shell). Off in headless runs.
    bool launchExternal = false;
    // Whether the screen should stay awake (the window backend applies it).
    bool keepScreenOn = false;
    // The app's focus as last reported (Application::ChangeFocus).
    bool focused = true;
    // Puts text on the system clipboard; installed by the window backend, empty in headless runs.
    std::function<void(std::string_view)> clipboardWriter;
    // The interfaces' answer and when (unscaled seconds) it was read; re-read every few seconds.
    bool routeFound = false;
    double routeCheckedAt = -1.0;
    // The toast on screen and how long it has left, for the window backend to draw.
    std::string toastText;
    float toastSecondsLeft = 0.f;

    void OnRender() override;
    void RememberChild(int pid);

private:
    std::vector<int> children_;
    std::vector<DeviceEvent> events_;
    std::vector<std::pair<int, std::function<void(const DeviceEvent&)>>> listeners_;
    int nextListener_ = 1;
};

namespace Application {
// The app's private data folder (EngineOptions::dataDir).
std::filesystem::path persistentDataPath();
std::string productName();
std::string identifier(); // the package identifier, as the store knows the app
void Quit();
void SetKeepScreenOn(bool keepOn);
NetworkReachability internetReachability();
} // namespace Application

namespace Device {
// Opens an address in the browser under the rules of ResolveLink (store links become their web
// pages; anything else refused is logged and not opened). Prints `url:` in scripted runs.
void OpenURL(std::string_view url, LinkOrigin origin = LinkOrigin::Outside);
// Opens the share sheet with plain text (and a subject line): an overlay with the message and a
// copy-to-clipboard button. Prints `share:` in scripted runs.
void ShareText(std::string_view text, std::string_view subject = {});
// Puts text on the clipboard (through the window backend). Prints `clipboard:` in scripted runs.
void CopyToClipboard(std::string_view text);
// Shows a short message on screen for a few seconds.
void ShowToast(std::string_view text);
} // namespace Device

} // namespace engine
