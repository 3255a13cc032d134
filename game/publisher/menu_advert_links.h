#pragma once
// The pictures and links of the menu advert and the four exit adverts, from the menu-advert
// document (root element `GameCategory`) that the hub fetches after the configuration.
#include <functional>
#include <string>

namespace engine {
class XmlDocument;
}

namespace game {

struct MenuAdvertLinks {
    std::string MenuAdImageUrl, MenuAdImageLink;
    std::string ExitAdImgUrl1, ExitAdImgUrl2, ExitAdImgUrl3, ExitAdImgUrl4;
    std::string ExitAdImgLink1, ExitAdImgLink2, ExitAdImgLink3, ExitAdImgLink4;
};

// The picture a download fills: 0 the menu advert, 1 to 4 the exit adverts.
using StartPictureDownload = std::function<void(int picture, const std::string& address)>;

// Reads commongame, then ExitAd1 to ExitAd4, starting each one's picture download as soon as its
// element has been read. A missing element or attribute ends the reading there: earlier values
// stay and downloads already started go on. Returns true when everything was read.
bool ReadMenuAdvertDocument(const engine::XmlDocument& document, MenuAdvertLinks& links,
                            const StartPictureDownload& startDownload);

} // namespace game
