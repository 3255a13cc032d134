#pragma once
// Device services: the app's identity and data folder, reachability, opening links, sharing,
// toasts, keeping the screen awake and quitting. Every call is recorded as a DeviceEvent so the
// headless build, scripts and tests can see what the game asked of the device.
#include "engine/core/internal/subsystem.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

struct DeviceEvent {
    std::string kind; // "toast", "url", "share", "keep-awake", "quit"
    std::string text;
};

// One per engine: Engine::Current().Service<DeviceService>().
class DeviceService : public Subsystem {
public:
    void Record(std::string kind, std::string text);
    const std::vector<DeviceEvent>& events() const { return events_; }
    int AddListener(std::function<void(const DeviceEvent&)> listener);
    void RemoveListener(int id);

    // Settable in tests and scripts (network on/off).
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
    // Opens links in the desktop's browser (a process spawned without a shell). Off in headless runs.
    bool launchExternal = false;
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
// Opens an http(s) or store address in the browser; other schemes are refused and logged.
void OpenURL(std::string_view url);
// Opens the share sheet with plain text.
void ShareText(std::string_view text);
// Shows a short message on screen for a few seconds.
void ShowToast(std::string_view text);
} // namespace Device

} // namespace engine
