#pragma once
// AppSettings: the few settings a player or tester sets outside the game, read from
// `settings.ini` in the data folder (lines `key = value`, `#` starts a comment) and
// overridden from the command line (`--publisher-url URL`). Read once per run, on first use.
#include <string>
#include <string_view>

namespace engine {

namespace AppSettings {
// The file's name inside the data folder.
inline constexpr const char* kFileName = "settings.ini";
// The key of the publisher configuration host.
inline constexpr const char* kPublisherUrlKey = "publisher-url";

// The value under `key`: the command line's if given, else the file's, else empty.
std::string Get(std::string_view key);
// Sets `key` for this run over whatever the file says (the command line does this).
void Override(std::string key, std::string value);

// The base address of the publisher configuration host, or empty when none is set (the game
// then uses its bundled host). Only http://, https:// and file:// addresses without spaces or
// control characters are accepted; anything else is logged and read as unset.
std::string PublisherUrl();
// Whether `url` may serve as the configuration host (the rule PublisherUrl applies).
bool IsAcceptableHostUrl(std::string_view url);
} // namespace AppSettings

} // namespace engine
