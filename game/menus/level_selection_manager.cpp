#include "game/menus/level_selection_manager.h"

#include "engine/tween/tween.h"
#include "game/menus/scene_hand_off.h"
#include "game/publisher/varn_configs.h"
#include "game/state/game_enums_manager.h"

#include <algorithm>

namespace game {

engine::AppStatic<engine::Ref<LevelSelectionManager>> LevelSelectionManager::Instance;

void LevelSelectionManager::Awake() {
    Instance = engine::Ref<LevelSelectionManager>(this);
    LevelLockCheck();
    ShowLatestLevelUnlocked();
    RefreshCoins();
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->RunActions(VARNConfigs::Pagetype::levelselection, 1, 0);
}

void LevelSelectionManager::LevelLockCheck() {
    levelCount = GameEnumsManager::LevelsUnlocked();
    const std::size_t locks = std::min(LockImages.size(), static_cast<std::size_t>(std::max(TotalLevelNo, 0)));
    for (std::size_t j = 0; j < locks; ++j)
        if (engine::GameObject* lock = LockImages[j].get()) lock->SetActive(static_cast<std::int64_t>(j) >= levelCount);
}

void LevelSelectionManager::ShowLatestLevelUnlocked() {
    engine::GameObject* content = scrollviewContent.get();
    if (!content) return;
    // One relative move per open level, all starting together; the tween layer lets the last one
    // started win, and the list's scroll view holds the content within its bounds. Open levels
    // past the page's last icon have no place to scroll to.
    const std::int32_t moves = std::clamp(levelCount, 0, std::max(TotalLevelNo, 0));
    for (std::int32_t i = 0; i < moves; ++i)
        engine::Tween::MoveBy(content, {.x = -scrollStepPerLevel * static_cast<float>(i),
                                        .time = scrollTime,
                                        .easetype = engine::EaseType::linear,
                                        .islocal = true});
}

void LevelSelectionManager::RefreshCoins() {
    if (engine::Text* text = totalCoinsText.get()) text->text = std::to_string(GameEnumsManager::TotalCoins());
}

void LevelSelectionManager::LevelIconClicked(std::int32_t levelNumber) {
    GameEnumsManager::currentLevelNumber = levelNumber;
    LoadThroughLoadingScene("CharacterSelection");
}

void LevelSelectionManager::UnlockBikeHintPanel_OkayBtnClicked() { LoadThroughLoadingScene("CharacterSelection"); }

void LevelSelectionManager::BackBtnClicked() { LoadThroughLoadingScene("MenuScene"); }

} // namespace game
