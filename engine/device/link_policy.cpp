/*
 * Decides whether a link may be opened and in what form. ResolveLink first refuses empty links and
 * unsuitable bytes, then tries the store, web and local file forms in turn, and returns at the
 * first that fits. Each refusal goes through Refuse, so an empty result comes with a reason if the
 * caller asked for one.
 */
#include "engine/device/link_policy.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

// The store's web pages for its app-side `market://` addresses.
constexpr std::string_view kStoreApps = "https://play.google.com/store/apps/";
constexpr std::string_view kStoreSearch = "https://play.google.com/store/search";

// The casts matter: std::tolower is undefined for negative char values other than EOF.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// The host ends at the first slash, question mark or hash. Anything up to the last @ is user data,
// so "user@:80/x" leaves ":80", a port without a host, and fails.
bool HasHost(std::string_view rest) {
    const auto end = rest.find_first_of("/?#");
    std::string_view host = rest.substr(0, end);
    if (const auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
    return !host.empty() && host.front() != ':';
}

std::string Refuse(std::string* whyNot, const char* why) {
    if (whyNot) *whyNot = why;
    return {};
}

} // namespace

std::string ResolveLink(std::string_view url, LinkOrigin origin, std::string* whyNot) {
    if (url.empty()) return Refuse(whyNot, "the link is empty");
    // Read as unsigned, bytes above 0x7F pass; as negative chars they would count as control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return Refuse(whyNot, "the link holds a space or a control character");

    if (StartsWithNoCase(url, "market://")) {
        const std::string_view rest = url.substr(9);
        if (rest.empty() || rest.front() == '/') return Refuse(whyNot, "the store link names no page");
        if (StartsWithNoCase(rest, "search")) return std::string(kStoreSearch) + std::string(rest.substr(6));
        return std::string(kStoreApps) + std::string(rest);
    }
    for (std::string_view scheme : {"https://", "http://"})
        if (StartsWithNoCase(url, scheme)) {
            if (!HasHost(url.substr(scheme.size()))) return Refuse(whyNot, "the web link names no host");
            return std::string(url);
        }
    // The third slash means the address has no host part, so it names a local file.
    if (origin == LinkOrigin::Bundled && StartsWithNoCase(url, "file:///")) return std::string(url);
    return Refuse(whyNot, origin == LinkOrigin::Bundled ? "only web, store and local file links open"
                                                        : "only http and https links from outside open");
}

} // namespace engine
