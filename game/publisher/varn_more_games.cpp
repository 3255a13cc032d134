/*
 * Fills the promotion pictures from the stored configuration and runs the controls that show them.
 * Start schedules the configuration read, which hands each picture to StartPicture for download.
 * `showLcAd` gates both the level-end advert and the small icon: neither is switched on here
 * unless it is 1. The carousel keeps its page in `index`, and the click handlers follow a change
 * of it with TweenMoreGames and EnableDotObj so that strip and dots agree.
 */
#include "game/publisher/varn_more_games.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/xml/xml_document.h"
#include "game/publisher/publisher_address.h"
#include "game/publisher/publisher_picture.h"
#include "game/publisher/varn_configs.h"
#include "game/state/sound_manager.h"

namespace game {

using engine::GameObject;

engine::AppStatic<engine::Ref<VARNMoreGames>> VARNMoreGames::instance;

namespace {
void SetShown(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}
} // namespace

void VARNMoreGames::Awake() { instance = engine::Ref<VARNMoreGames>(this); }

void VARNMoreGames::Start() { Invoke(&VARNMoreGames::GetMoreGamesDataFromXML, 1.5f); }

void VARNMoreGames::GetMoreGamesDataFromXML() {
    const auto path = engine::Application::persistentDataPath() / VARNConfigs::kConfigurationCopy;
    std::string why;
    const auto document = engine::XmlDocument::Load(path, &why);
    // Without a readable copy the method stops before it touches a field or a picture, so the
    // component keeps the values it had.
    if (!document) {
        engine::Log("publisher", "no usable stored configuration for more games: " + why);
        return;
    }
    ReadMoreGamesElements(*document, *this,
                          [this](int picture, const std::string& address) { StartPicture(picture, address); });
}

// Turns a picture number into its target image. The tiles and the icons each take a run of four
// numbers, so the distance from the run's first number is the array index: kFirstTilePicture + 2
// selects MoreGamesImg3. A number outside the known ones leaves `image` empty.
void VARNMoreGames::StartPicture(int picture, const std::string& address) {
    engine::Ref<engine::Image> image;
    if (picture == kLcAdPicture) {
        image = LcAdImg;
    } else if (picture >= kFirstTilePicture && picture < kFirstTilePicture + 4) {
        const engine::Ref<engine::Image> tiles[] = {MoreGamesImg1, MoreGamesImg2, MoreGamesImg3, MoreGamesImg4};
        image = tiles[picture - kFirstTilePicture];
    } else if (picture >= kFirstIconPicture && picture < kFirstIconPicture + 4) {
        if (GameObject* icon = moreGamesIcon[static_cast<std::size_t>(picture - kFirstIconPicture)].get())
            image = engine::Ref<engine::Image>(icon->GetComponent<engine::Image>());
    }
    // An empty result ends the work before a download starts. Only a non-empty address is logged,
    // so an element that names no picture passes silently.
    const std::string resolved = ResolveHostAddress(configHost, address);
    if (resolved.empty()) {
        if (!address.empty()) engine::Log("publisher", "refused a picture address outside the host");
        return;
    }
    StartCoroutine(DownloadPictureInto(resolved, image));
}

void VARNMoreGames::ShowLCAd() {
    if (showLcAd == 1) SetShown(lcAdObj, true);
}

void VARNMoreGames::DisableLCAd() { SetShown(lcAdObj, false); }

void VARNMoreGames::LcAdClicked() { OpenDownloadedLink(LcAdLink); }

// Hiding all the icons first means a new draw can't leave the previous icon showing beside it, and
// that none remains when the switch is off.
void VARNMoreGames::EnableRandomMGIcon() {
    for (const auto& icon : moreGamesIcon)
        SetShown(icon, false);
    if (showLcAd != 1) return;
    // The draw is used directly as an index, so it relies on Range leaving out its upper bound:
    // four icons give 0 to 3.
    randNum = engine::Random::Range(0, static_cast<int>(moreGamesIcon.size()));
    SetShown(moreGamesIcon[static_cast<std::size_t>(randNum)], true);
}

void VARNMoreGames::DisableRandomMGIcon() {
    if (randNum >= 0 && randNum < static_cast<std::int32_t>(moreGamesIcon.size()))
        SetShown(moreGamesIcon[static_cast<std::size_t>(randNum)], false);
}

// Buttons count from 1 and pages from 0: num 3 sets `index` to 2, which moves the strip to val[2]
// and lights dotObj[2].
void VARNMoreGames::MGIconClicked(std::int32_t num) {
    if (num < 1 || num > 4) return;
    SetShown(moreGamesObj, true);
    DisableRandomMGIcon();
    index = num - 1;
    TweenMoreGames(index);
    EnableDotObj(index);
}

void VARNMoreGames::NextBtnClicked() {
    SoundManager::Click();
    // Wraps past the last page: from 3, index + 1 is 4, so the carousel returns to 0.
    index = index + 1 > 3 ? 0 : index + 1;
    TweenMoreGames(index);
    EnableDotObj(index);
}

void VARNMoreGames::PrevBtnClicked() {
    SoundManager::Click();
    // Wraps the other way: from 0, index - 1 is -1, so the carousel goes to 3.
    index = index - 1 < 0 ? 3 : index - 1;
    TweenMoreGames(index);
    EnableDotObj(index);
}

void VARNMoreGames::TweenMoreGames(std::int32_t myIndex) {
    GameObject* strip = allMoreGames.get();
    if (!strip || myIndex < 0 || myIndex > 3) return;
    engine::Tween::MoveTo(strip, {.x = static_cast<float>(val[static_cast<std::size_t>(myIndex)]),
                                  .time = 0.6f,
                                  .easetype = engine::EaseType::linear,
                                  .islocal = true});
}

void VARNMoreGames::EnableDotObj(std::int32_t page) {
    if (page < 0 || page > 3) return;
    for (std::size_t i = 0; i < dotObj.size(); ++i)
        if (GameObject* dot = dotObj[i].get())
            if (auto* image = dot->GetComponent<engine::Image>())
                image->color = static_cast<std::int32_t>(i) == page ? dotWhiteClr : dotBlackClr;
}

void VARNMoreGames::Mg1Clicked() { OpenDownloadedLink(MoreGamesImgLink1); }
void VARNMoreGames::Mg2Clicked() { OpenDownloadedLink(MoreGamesImgLink2); }
void VARNMoreGames::Mg3Clicked() { OpenDownloadedLink(MoreGamesImgLink3); }
void VARNMoreGames::Mg4Clicked() { OpenDownloadedLink(MoreGamesImgLink4); }

void VARNMoreGames::CloseBtn() {
    SoundManager::Click();
    SetShown(moreGamesObj, false);
    EnableRandomMGIcon();
}

} // namespace game
