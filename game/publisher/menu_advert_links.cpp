/*
 * Copies the menu-advert document's addresses and links into the caller's MenuAdvertLinks and
 * hands each picture address to a callback. The menu advert comes first, then one loop handles the
 * four exit adverts through tables of member pointers. Reading and downloading are interleaved, so
 * what a partly complete document leaves behind depends on the order of the statements.
 */
#include "game/publisher/menu_advert_links.h"

#include "engine/base/log.h"
#include "engine/xml/xml_document.h"

#include <optional>

namespace game {

namespace {

// Logs the missing name here, so callers just return false on nullopt. An absent element and an
// absent attribute end the same way.
std::optional<std::string> Read(const engine::XmlDocument& document, const std::string& element,
                                const std::string& attribute) {
    auto value = document.SelectSingleNode("GameCategory/" + element).Attribute(attribute);
    if (!value) engine::Log("publisher", "menu-advert document has no " + element + " " + attribute);
    return value;
}

} // namespace

bool ReadMenuAdvertDocument(const engine::XmlDocument& document, MenuAdvertLinks& links,
                            const StartPictureDownload& startDownload) {
    auto menuUrl = Read(document, "commongame", "MenuAdImageurl");
    if (!menuUrl) return false;
    links.MenuAdImageUrl = *menuUrl;
    auto menuLink = Read(document, "commongame", "MenuAdImgLink");
    if (!menuLink) return false;
    links.MenuAdImageLink = *menuLink;
    startDownload(0, links.MenuAdImageUrl);

    // Both tables are indexed by exit advert, so entry i must name the field numbered i + 1 in
    // each.
    std::string MenuAdvertLinks::*const urls[] = {&MenuAdvertLinks::ExitAdImgUrl1, &MenuAdvertLinks::ExitAdImgUrl2,
                                                  &MenuAdvertLinks::ExitAdImgUrl3, &MenuAdvertLinks::ExitAdImgUrl4};
    std::string MenuAdvertLinks::*const linkFields[] = {
        &MenuAdvertLinks::ExitAdImgLink1, &MenuAdvertLinks::ExitAdImgLink2, &MenuAdvertLinks::ExitAdImgLink3,
        &MenuAdvertLinks::ExitAdImgLink4};
    for (int i = 0; i < 4; ++i) {
        // Document names count from 1: i = 2 reads ExitAd3 with ExitAdImageUrl3 and
        // ExitAdImageLink3, then starts picture 3.
        const std::string digit = std::to_string(i + 1);
        const std::string element = "ExitAd" + digit;
        // The first exit advert names its link before its picture; the others the other way round.
        const bool linkFirst = i == 0;
        auto first = Read(document, element, (linkFirst ? "ExitAdImageLink" : "ExitAdImageUrl") + digit);
        if (!first) return false;
        (linkFirst ? links.*linkFields[i] : links.*urls[i]) = *first;
        auto second = Read(document, element, (linkFirst ? "ExitAdImageUrl" : "ExitAdImageLink") + digit);
        if (!second) return false;
        (linkFirst ? links.*urls[i] : links.*linkFields[i]) = *second;
        startDownload(i + 1, links.*urls[i]);
    }
    return true;
}

} // namespace game
