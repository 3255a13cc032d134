#pragma once
// LevelComplete: the level-complete page. When it opens it plays the menu music, raises the open
// career levels after a career drive and shows the drive's base payout, the video payout (twice
// the base) and the coin total; the buttons pay the base payout into the coins as the player
// leaves, each by the rules of the game mode.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelComplete : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<LevelComplete>> instance;

    // Design-time.
    engine::Ref<engine::Text> totalCoinsText;     // the coin total as it was when the page opened
    engine::Ref<engine::Text> levelScoreText;     // the base payout
    engine::Ref<engine::Text> fourTimesScoreText; // the video payout
    std::vector<std::int32_t> scoreForLevels;     // base payout of career level n at index n - 1
    std::array<std::int32_t, 4> randFreeRoamScore{1500, 2000, 2500, 1000}; // a lost free-roam drive's consolation
    // The video button; the rewarded video hides it once it has paid the video payout.
    engine::Ref<engine::GameObject> fourtimesScorevideoBtn;

    std::int32_t myScore = 0;        // base payout of a career level
    std::int32_t freeRoamScore = 0;  // base payout of a free-roam drive
    std::int32_t fourTimesScore = 0; // the video payout: twice the base payout

    // Becomes the instance.
    void Awake() override;
    // The page opens: music, the unlock rule and the payout by game mode, the page action.
    void Start() override;

    // The free-roam payout for a drive that handed on `value`: a consolation after a lost drive.
    void SetScoreForFreeRoam(std::int32_t value);
    // The career payout of the level that was played, from scoreForLevels.
    void SetScoreForLevels();
    // The video payout for the base payout `value`.
    void SetScoreFourTimes(std::int32_t value);
    // Pay the base payout into the coin total and confirm it with a toast.
    void AddCoinsToTotalFreeRoam();
    void AddCoinsToTotalLevels();

    // Every button of the page, told apart by its name ("NextBtn", "RetryBtn", "HomeBtn",
    // "CarsBtn", "ShareBtn", "MoreGamesBtn", "RateUsBtn").
    void OnButtonClickEvent(const std::string& BtnName);
    // The video button's press. The rewarded video (reward type lcFourTimesScore) is started from
    // here once the adverts package exists; until then the press is only the click, and nothing
    // is paid without a completed video.
    void FourTimesScoreVideoBtnClicked();

    // True once a button has sent the player off the page: later presses in the same frame (a
    // second finger) neither pay nor leave again.
    bool leaving() const { return leaving_; }

private:
    void PayBasePayout();
    void Leave(const std::string& sceneName);

    bool leaving_ = false;
};

// The confirmation toast of a payout of `amount` coins.
std::string PayoutToast(std::int32_t amount);

} // namespace game
