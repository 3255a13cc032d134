#include "game/scenes/startup_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/data/design_data.h"
#include "game/menus/splash_intro_scene.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "game/scenes/publisher_popups.h"
#include "game/scenes/reminder_objects.h"
#include "game/scenes/reward_pages.h"
#include "game/scenes/shared_objects.h"
#include "game/scenes/title_screen.h"
#include "game/scenes/ui_builders.h"
#include "game/state/dont_destroy_on_load.h"

namespace game {

using engine::GameObject;

namespace {

void BuildSplash() {
    BuildTitleScreen("SplashCanvas", "", SplashTitlePopIn());
    auto* splash = GameObject::Create("SplashIntro")->AddComponent<SplashIntroScene>();
    splash->nextSceneName = DesignValue<std::string>("flow.json", "splash/nextSceneName", "Boot");
    splash->timeToLoadNextScene = DesignValue<float>("flow.json", "splash/timeToLoadNextScene", 2.f);
}

void BuildBoot() {
    // The hub and the more-games component live for the whole run, with their popups.
    VARNConfigs* hub = BuildPublisherServices();
    // The hub's reward popups live with it for the whole run.
    auto* popups = ui::MakeCanvas("HubPopupsCanvas", 40);
    popups->AddComponent<DontDestroyOnLoad>();
    BuildWelcomeBonusPopup(*hub, popups);
    BuildSocialRewardsPopup(*hub, popups);

    BuildVarnNotifications();
    BuildSoundManager();
    // The title stays on screen while the hub starts up (and under whatever it opens first).
    BuildTitleScreen("BootCanvas", "Starting...", 0.f);
}

} // namespace

void RegisterStartupScenes() {
    engine::SceneManager::Register("Splash", BuildSplash);
    engine::SceneManager::Register("Boot", BuildBoot);
}

} // namespace game
