#pragma once
// The more-games elements of the stored configuration document: the level-complete advert and its
// switch, the four carousel tiles and the four small icons.
#include "game/publisher/menu_advert_links.h"

#include <cstdint>
#include <string>

namespace game {

struct MoreGamesLinks {
    std::string LcAdLink;      // opened by the level-complete advert
    std::int32_t showLcAd = 0; // 1 enables the level-complete advert and the small icon
    std::string MoreGamesImgLink1, MoreGamesImgLink2, MoreGamesImgLink3, MoreGamesImgLink4;
};

// Pictures the more-games reading fills: the level-complete advert, tiles 1 to 4, icons 1 to 4.
enum MoreGamesPicture : int { kLcAdPicture = 0, kFirstTilePicture = 1, kFirstIconPicture = 5 };

// Reads LCAd, MoreGames1 to MoreGames4 and SmallMG_Icons in that order, starting each picture
// download once its element is read (the four icons after all four are read). A missing element or
// attribute or a `showlcad` that does not parse ends the reading there. Returns true when all was read.
bool ReadMoreGamesElements(const engine::XmlDocument& document, MoreGamesLinks& links,
                           const StartPictureDownload& startDownload);

} // namespace game
