/*
 * Looks settings up in a per-engine service that keeps command line overrides and file lines in
 * separate maps. The file is read at the first Get, and an override wins whether it was set before
 * or after that.
 */
#include "engine/device/app_settings.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/internal/subsystem.h"

#include <fstream>
#include <map>

namespace engine {

namespace {

// Dropping '\r' as well lets a file with Windows line ends read the same.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// The settings of one run: the file's lines, then the command line's overrides on top.
class SettingsService : public Subsystem {
public:
    std::string Get(std::string_view key) {
        Load();
        // An override with an empty value still hides the file's value.
        if (auto it = overrides_.find(std::string(key)); it != overrides_.end()) return it->second;
        if (auto it = file_.find(std::string(key)); it != file_.end()) return it->second;
        return {};
    }
    void Override(std::string key, std::string value) { overrides_[std::move(key)] = std::move(value); }

private:
    void Load() {
        if (loaded_) return;
        // Set before the file is opened, so a missing file is not tried again at each lookup.
        loaded_ = true;
        const auto path = Engine::Current().options().dataDir / AppSettings::kFileName;
        std::ifstream in(path);
        if (!in) return; // no file: nothing set
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string trimmed = Trim(line);
            if (trimmed.empty() || trimmed.front() == '#') continue;
            // The first '=' splits the line, so `key = a=b` gives the value `a=b`. A '#' after a
            // value belongs to it, and of two lines with the same key the later wins.
            const auto equals = trimmed.find('=');
            if (equals == std::string::npos) {
                Log("settings", path.string() + ":" + std::to_string(number) + ": not a 'key = value' line, skipped");
                continue;
            }
            file_[Trim(std::string_view(trimmed).substr(0, equals))] =
                Trim(std::string_view(trimmed).substr(equals + 1));
        }
    }

    bool loaded_ = false;
    std::map<std::string, std::string> file_;
    std::map<std::string, std::string> overrides_;
};

SettingsService& Service() { return Engine::Current().Service<SettingsService>(); }

} // namespace

namespace AppSettings {

std::string Get(std::string_view key) { return Service().Get(key); }

void Override(std::string key, std::string value) { Service().Override(std::move(key), std::move(value)); }

// A bare scheme with nothing after it is refused, and the match is case-sensitive. Reading the
// bytes as unsigned keeps those above 0x7F from turning negative and failing the control character
// test.
bool IsAcceptableHostUrl(std::string_view url) {
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    for (std::string_view scheme : {"http://", "https://", "file://"})
        if (url.size() > scheme.size() && url.starts_with(scheme)) return true;
    return false;
}

std::string PublisherUrl() {
    std::string url = Get(kPublisherUrlKey);
    if (url.empty() || IsAcceptableHostUrl(url)) return url;
    Log("settings", "publisher-url is not an http, https or file address; the bundled host is used");
    return {};
}

} // namespace AppSettings

} // namespace engine
