/*
 * Reads five attributes of the configuration document into the settings, one after another, each
 * going through fetch, parse and store. Read logs a missing value and Stop logs one that does not
 * parse, and either ends the reading. Earlier fields are not rolled back, so settings can hold a
 * mix of new and previous values.
 */
#include "game/publisher/remote_configuration.h"

#include "engine/base/log.h"
#include "engine/xml/xml_document.h"
#include "game/publisher/number_list.h"

namespace game {

namespace {

std::optional<std::string> Read(const engine::XmlDocument& document, const char* path, const char* attribute) {
    auto value = document.SelectSingleNode(path).Attribute(attribute);
    if (!value) engine::Log("publisher", std::string("configuration has no ") + path + " " + attribute);
    return value;
}

// Returns false so that a caller can log and leave in one statement. The quoted text is cut to 40
// characters.
bool Stop(const char* what, const std::string& text) {
    engine::Log("publisher", std::string("configuration ") + what + " \"" + text.substr(0, 40) + "\" does not parse");
    return false;
}

} // namespace

bool ReadRemoteConfiguration(const engine::XmlDocument& document, RemoteConfiguration& settings) {
    const auto menuAd = Read(document, "Tallowin/ShowAds", "showMenuAd");
    if (!menuAd) return false;
    const auto menuAdValue = ParseDecimalInt(*menuAd);
    if (!menuAdValue) return Stop("showMenuAd", *menuAd);
    settings.showMenuAd = *menuAdValue;

    const auto adsActive = Read(document, "Tallowin/ShowAds", "AdsActive");
    if (!adsActive) return false;
    const auto adsActiveValue = ParseDecimalInt(*adsActive);
    if (!adsActiveValue) return Stop("AdsActive", *adsActive);
    settings.showAds = *adsActiveValue;

    const auto pages = Read(document, "Tallowin/AdsInPages", "pagetype");
    if (!pages) return false;
    // The raw text is stored before parsing. With "1_0_1" the list is too short, so adsinPages
    // changes while adsInPageType and the rate and share fields keep their values.
    settings.adsinPages = *pages;
    // Six is the number of PageFlagEntry values, so an accepted list has a flag for each page.
    auto pageFlags = ParseNumberList(*pages, '_', 6);
    if (!pageFlags) return Stop("pagetype", *pages);
    settings.adsInPageType = std::move(pageFlags);

    const auto rate = Read(document, "Tallowin/RateUs", "RateLevelNum");
    if (!rate) return false;
    settings.RateLvlNum = *rate;
    // At least two levels are needed, as in "3 5", because IsPromptLevel looks at entries 0 and 1.
    auto rateLevels = ParseNumberList(*rate, ' ', 2);
    if (!rateLevels) return Stop("RateLevelNum", *rate);
    settings.RateData = std::move(rateLevels);

    const auto share = Read(document, "Tallowin/ShareUs", "ShareLevelNum");
    if (!share) return false;
    settings.ShareLevelNum = *share;
    auto shareLevels = ParseNumberList(*share, ' ', 2);
    if (!shareLevels) return Stop("ShareLevelNum", *share);
    settings.ShareData = std::move(shareLevels);
    return true;
}

} // namespace game
