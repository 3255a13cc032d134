/*
 * Each helper looks up its manager at call time and skips the work when there is none, so a result
 * page also runs without them.
 */
#include "game/results/result_page_hooks.h"

#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "game/state/sound_manager.h"

namespace game::results {

void StartMenuMusic() {
    if (SoundManager* sound = SoundManager::instance->get()) {
        // Stopping comes first; the other way round it would silence the menu music as well.
        sound->StopAll();
        sound->PlaySound(sound->Sound_Menu.get());
    }
}

void ButtonPreamble() {
    SoundManager::Click();
    if (VARNMoreGames* moreGames = VARNMoreGames::instance->get()) moreGames->DisableLCAd();
}

bool RunPublisherButton(const std::string& BtnName) {
    const bool share = BtnName == "ShareBtn", more = BtnName == "MoreGamesBtn", rate = BtnName == "RateUsBtn";
    if (!share && !more && !rate) return false;
    if (VARNConfigs* hub = VARNConfigs::instance->get()) {
        if (share) hub->ShareOurGame();
        if (more) hub->ShowMoreGames();
        if (rate) hub->RateOurGame();
    }
    // Reports only that the name matched, so it is true even when no hub exists and nothing
    // opened.
    return true;
}

} // namespace game::results
