/*
 * Takes the level-complete advert, the four tiles and the four small icons out of the
 * configuration document. Links and the advert switch go into MoreGamesLinks, while picture
 * addresses are not kept and go straight to the download callback. The reading stops at the first
 * failure, so the order of the blocks decides which fields are already new by then.
 */
#include "game/publisher/more_games_links.h"

#include "engine/base/log.h"
#include "engine/xml/xml_document.h"
#include "game/publisher/number_list.h"

#include <array>
#include <optional>

namespace game {

namespace {

std::optional<std::string> Read(const engine::XmlDocument& document, const std::string& element,
                                const std::string& attribute) {
    auto value = document.SelectSingleNode("Tallowin/" + element).Attribute(attribute);
    if (!value) engine::Log("publisher", "configuration has no " + element + " " + attribute);
    return value;
}

} // namespace

bool ReadMoreGamesElements(const engine::XmlDocument& document, MoreGamesLinks& links,
                           const StartPictureDownload& startDownload) {
    const auto lcUrl = Read(document, "LCAd", "lcadurl");
    if (!lcUrl) return false;
    const auto lcLink = Read(document, "LCAd", "lcadlink");
    if (!lcLink) return false;
    // Stored before showlcad is checked: when the switch is missing or does not parse, the new
    // link stays beside the previous showLcAd, and the picture is not started.
    links.LcAdLink = *lcLink;
    const auto show = Read(document, "LCAd", "showlcad");
    if (!show) return false;
    const auto showValue = ParseDecimalInt(*show);
    if (!showValue) {
        // Only the first 40 characters go to the log, which keeps a long value from filling it.
        engine::Log("publisher", "configuration showlcad \"" + show->substr(0, 40) + "\" does not parse");
        return false;
    }
    links.showLcAd = *showValue;
    startDownload(kLcAdPicture, *lcUrl);

    std::string MoreGamesLinks::*const tileLinks[] = {
        &MoreGamesLinks::MoreGamesImgLink1, &MoreGamesLinks::MoreGamesImgLink2, &MoreGamesLinks::MoreGamesImgLink3,
        &MoreGamesLinks::MoreGamesImgLink4};
    for (int i = 0; i < 4; ++i) {
        const std::string digit = std::to_string(i + 1);
        const auto url = Read(document, "MoreGames" + digit, "MoreGamesImageUrl" + digit);
        if (!url) return false;
        const auto link = Read(document, "MoreGames" + digit, "MoreGamesImageLink" + digit);
        if (!link) return false;
        links.*tileLinks[i] = *link;
        // Tile i = 2 reads MoreGames3, fills MoreGamesImgLink3 and starts picture 1 + 2 = 3.
        startDownload(kFirstTilePicture + i, *url);
    }

    // The icons are collected first, so a missing Icon4 means that no icon download starts. Their
    // picture numbers run from 5 to 8.
    std::array<std::string, 4> icons;
    for (int i = 0; i < 4; ++i) {
        const auto icon = Read(document, "SmallMG_Icons", "Icon" + std::to_string(i + 1));
        if (!icon) return false;
        icons[static_cast<std::size_t>(i)] = *icon;
    }
    for (int i = 0; i < 4; ++i)
        startDownload(kFirstIconPicture + i, icons[static_cast<std::size_t>(i)]);
    return true;
}

} // namespace game
