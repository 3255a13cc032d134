#pragma once
// The settings the configuration document decides (root element `Tallowin`): the advert switches,
// the interstitial flag per page, and the levels after which the rate and share prompts open.
// The hub carries them as its own fields; until a document is read they hold the build values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class XmlDocument;
}

namespace game {

struct RemoteConfiguration {
    std::int32_t showMenuAd = 0; // 1 enables the menu advert
    std::int32_t showAds = 0;    // 1 enables interstitials on pages
    std::string adsinPages;      // the page-flag list as read
    // Interstitial flag per page: 0 menu, 1 level selection, 2 vehicle selection, 3 level complete,
    // 4 level fail, 5 pause. Absent until the build or a document sets it.
    std::optional<std::vector<float>> adsInPageType;
    std::string RateLvlNum;                      // the rate level list as read
    std::optional<std::vector<float>> RateData;  // entries 0 and 1 are the rate levels
    std::string ShareLevelNum;                   // the share level list as read
    std::optional<std::vector<float>> ShareData; // entries 0 and 1 are the share levels
};

// Reads the document's values into `settings` in the order the hub takes them: showMenuAd,
// AdsActive, pagetype, RateLevelNum, ShareLevelNum. Each value replaces its field as soon as it is
// read; a missing element or attribute, a value that does not parse or a list shorter than its
// minimum stops the reading there, leaving the later fields as they were. Returns true when every
// value was read (only then does the hub go on to the menu-advert document).
bool ReadRemoteConfiguration(const engine::XmlDocument& document, RemoteConfiguration& settings);

} // namespace game
