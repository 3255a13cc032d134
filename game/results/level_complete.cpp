/*
 * Works out a finished drive's payout by game mode, shows it, and pays it when a button leads off
 * the page. Start only computes and displays: the amount waits in `freeRoamScore` or `myScore`
 * until OnButtonClickEvent reaches PayBasePayout. Free roam takes its input from the static values
 * that PreLC left behind, while the career looks its level up in `scoreForLevels`. `leaving_` is
 * set before the scene change and closes the page to further presses.
 */
#include "game/results/level_complete.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/driving/play/in_game_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/results/pre_l_c.h"
#include "game/results/result_page_hooks.h"
#include "game/results/result_scene_change.h"
#include "game/state/game_enums_manager.h"
#include "game/state/sound_manager.h"

#include <algorithm>
#include <climits>

namespace game {

using Mode = ModeSelectManager::ModeType;

engine::AppStatic<engine::Ref<LevelComplete>> LevelComplete::instance;

namespace {

// Payout sums are made in 64 bits and cut to the 32-bit range here, so a huge value stops at the
// limit instead of overflowing: 4000000000 becomes 2147483647.
std::int32_t Saturated(long long value) {
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

void Write(const engine::Ref<engine::Text>& text, std::int32_t value) {
    if (auto* t = text.get()) t->text = std::to_string(value);
}

// Passes the coin total in the score argument, not the payout of this drive. Without a hub the
// page simply goes on.
void RunPageAction() {
    if (VARNConfigs* hub = VARNConfigs::instance->get())
        hub->RunActions(VARNConfigs::Pagetype::levelcomplete, GameEnumsManager::currentLevelNumber,
                        GameEnumsManager::TotalCoins());
}

// Free roam and the career pay and lead on; the other modes only lead back.
bool ModePays(Mode mode) { return mode == Mode::freeRoam || mode == Mode::Levels; }

} // namespace

std::string PayoutToast(std::int32_t amount) { return std::to_string(amount) + " Coins Added Successfully"; }

void LevelComplete::Awake() { instance = engine::Ref<LevelComplete>(this); }

void LevelComplete::Start() {
    results::StartMenuMusic();
    switch (ModeSelectManager::modetype.get()) {
    case Mode::freeRoam:
        RunPageAction(); // before the payout: the page action sees the total without it
        SetScoreForFreeRoam(InGameManager::FinalScore);
        break;
    case Mode::Levels:
        RaiseOpenLevels(GameEnumsManager::currentLevelNumber);
        SetScoreForLevels();
        break;
    case Mode::specialEvent:
        // The timed chest's wait shortens here once the timed chest exists (welcome bonus work).
        SetScoreForLevels();
        break;
    case Mode::multiplayer:
        break; // a race pays nothing and runs no page action
    }
}

// A won drive pays its score plus 100 for each counted session: a value of 1200 with 3 sessions
// gives 1500, and the video payout then shows 3000. A lost drive ignores `value` and draws one of
// the four consolation amounts.
void LevelComplete::SetScoreForFreeRoam(std::int32_t value) {
    std::int32_t payout = 0;
    if (PreLC::freeRoamLoose) {
        payout = randFreeRoamScore[static_cast<std::size_t>(engine::Random::Range(0, 4))];
        // The flag is static and outlives this page, so it is cleared once used; otherwise the
        // next won drive would also get a consolation.
        PreLC::freeRoamLoose = false;
    } else {
        payout = Saturated(static_cast<long long>(value) + 100LL * InGameManager::IngameSessions());
    }
    Write(levelScoreText, payout);
    Write(totalCoinsText, GameEnumsManager::TotalCoins());
    freeRoamScore = payout;
    SetScoreFourTimes(payout);
}

void LevelComplete::SetScoreForLevels() {
    const int level = GameEnumsManager::currentLevelNumber;
    const int entries = static_cast<int>(scoreForLevels.size());
    // The empty table has to be handled before the clamp below, because std::clamp is undefined
    // when its upper bound, here 0, is less than its lower bound of 1.
    if (entries == 0) {
        engine::Log("results", "scoreForLevels is empty: level " + std::to_string(level) + " pays nothing");
        myScore = 0;
    } else {
        // A level past the table (a shortened table) pays the nearest entry rather than reading
        // outside it.
        const int index = std::clamp(level, 1, entries) - 1;
        // With five entries, level 7 is clamped to 5 and reads index 4, which differs from 6, so
        // the substitution is logged. Level 0 likewise pays level 1's entry.
        if (index != level - 1)
            engine::Log("results", "scoreForLevels has no entry for level " + std::to_string(level) +
                                       ": paying level " + std::to_string(index + 1) + "'s");
        myScore = scoreForLevels[static_cast<std::size_t>(index)];
    }
    Write(levelScoreText, myScore);
    Write(totalCoinsText, GameEnumsManager::TotalCoins());
    SetScoreFourTimes(myScore);
    // No coins have been added at this point, so the total that the page action receives is still
    // without this payout.
    RunPageAction();
}

void LevelComplete::SetScoreFourTimes(std::int32_t value) {
    fourTimesScore = Saturated(2LL * value); // twice the base payout, whatever the name says
    Write(fourTimesScoreText, fourTimesScore);
}

void LevelComplete::AddCoinsToTotalFreeRoam() {
    GameEnumsManager::AddCoins(freeRoamScore);
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->ShowToast(PayoutToast(freeRoamScore));
}

void LevelComplete::AddCoinsToTotalLevels() {
    GameEnumsManager::AddCoins(myScore);
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->ShowToast(PayoutToast(myScore));
}

// Anything but free roam lands on the career amount, so callers check ModePays first.
void LevelComplete::PayBasePayout() {
    if (ModeSelectManager::modetype.get() == Mode::freeRoam)
        AddCoinsToTotalFreeRoam();
    else
        AddCoinsToTotalLevels();
}

void LevelComplete::Leave(const std::string& sceneName) {
    // Set before the load is requested, so a press that arrives while the page still exists is
    // ignored.
    leaving_ = true;
    results::LoadThroughLoadingScene(sceneName);
}

void LevelComplete::OnButtonClickEvent(const std::string& BtnName) {
    if (leaving_) return; // the page is already on its way out: no second payout
    results::ButtonPreamble();
    // A publisher button is finished here: it neither pays nor leaves, and the page stays open for
    // further presses.
    if (results::RunPublisherButton(BtnName)) return;
    const Mode mode = ModeSelectManager::modetype;
    const bool pays = ModePays(mode);
    const char* onward = mode == Mode::freeRoam ? "ModeSelection" : "LevelSelection";
    if (BtnName == "NextBtn") {
        if (!pays) return;
        // After the video has paid, "next" adds nothing more.
        const engine::GameObject* video = fourtimesScorevideoBtn.get();
        // A missing video button counts as an unpaid video, so the base payout is still added.
        // Only a button that exists and is hidden skips it.
        if (!video || video->activeSelf()) PayBasePayout();
        Leave(onward);
    } else if (BtnName == "RetryBtn") {
        if (!pays) return;
        PayBasePayout();
        Leave(onward);
    } else if (BtnName == "HomeBtn" || BtnName == "CarsBtn") {
        // These two buttons work in every mode; a mode that doesn't pay just leaves without
        // touching the coins.
        if (pays) PayBasePayout();
        Leave(BtnName == "HomeBtn" ? "MenuScene" : "CarSelection");
    }
}

void LevelComplete::FourTimesScoreVideoBtnClicked() { SoundManager::Click(); }

} // namespace game
