#pragma once
// VARNMoreGames: the more-games component. One object for the whole run, created in the first
// scene beside the hub; pages reach it through `instance`. It promotes the publisher's other games
// with a small icon on the main menu, a four-tile carousel page and the level-end advert, all read
// from the stored copy of the configuration document.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/math/math_types.h"
#include "game/publisher/more_games_links.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Image;
} // namespace engine

namespace game {

class VARNMoreGames : public engine::Component, public MoreGamesLinks {
public:
    static engine::AppStatic<engine::Ref<VARNMoreGames>> instance;

    // Build settings.
    std::string configHost; // base of relative picture addresses, ending in '/'
    engine::Ref<engine::Image> LcAdImg, MoreGamesImg1, MoreGamesImg2, MoreGamesImg3, MoreGamesImg4;
    engine::Ref<engine::GameObject> lcAdObj, moreGamesObj, allMoreGames;
    std::array<engine::Ref<engine::GameObject>, 4> moreGamesIcon; // each with an image and a button
    std::array<std::int32_t, 4> val{};                            // the strip's local x per page
    std::array<engine::Ref<engine::GameObject>, 4> dotObj;        // each with an image
    engine::Color dotWhiteClr{1.f, 1.f, 1.f, 1.f};
    engine::Color dotBlackClr{0.f, 0.f, 0.f, 1.f};

    std::int32_t index = 0;   // the carousel's current page, 0 to 3
    std::int32_t randNum = 0; // the small icon drawn last

    // Reads the more-games elements of the stored configuration and starts the picture downloads.
    void GetMoreGamesDataFromXML();
    // Shows the level-end advert when it is switched on.
    void ShowLCAd();
    // Hides the level-end cross-promotion advert.
    void DisableLCAd();
    void LcAdClicked();
    // Shows one randomly drawn small more-games icon (when switched on).
    void EnableRandomMGIcon();
    // Hides the small more-games icon drawn last.
    void DisableRandomMGIcon();
    // Opens the more-games page on page `num` - 1 (num 1 to 4).
    void MGIconClicked(std::int32_t num);
    void NextBtnClicked();
    void PrevBtnClicked();
    // Moves the strip to page `myIndex`.
    void TweenMoreGames(std::int32_t myIndex);
    // Colours the dots for page `index`; other values change nothing.
    void EnableDotObj(std::int32_t index);
    void Mg1Clicked();
    void Mg2Clicked();
    void Mg3Clicked();
    void Mg4Clicked();
    // Closes the more-games page and draws a new small icon.
    void CloseBtn();

    void Awake() override;
    void Start() override;

private:
    void StartPicture(int picture, const std::string& address);
};

} // namespace game
