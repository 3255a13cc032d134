#pragma once
// LevelSelectionManager: the career level page. Levels 1 to the stored count are open; a lock
// image covers every other level's icon and takes its press, so the icon's handler never needs to
// look at the lock. On opening, the list scrolls towards the latest open level.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <vector>

namespace game {

class LevelSelectionManager : public engine::Component {
public:
    // The page of the current scene; the page actions refresh its coin counter through it.
    static engine::AppStatic<engine::Ref<LevelSelectionManager>> Instance;

    // Design-time.
    std::vector<engine::Ref<engine::GameObject>> LockImages; // level n's lock at index n - 1
    std::int32_t TotalLevelNo = 15;                          // career levels on the page
    engine::Ref<engine::Text> totalCoinsText;
    engine::Ref<engine::GameObject> scrollviewContent; // the scrolling row of level icons
    float scrollStepPerLevel = 200.f;                  // list units the opening scroll moves per open level
    float scrollTime = 0.4f;                           // seconds of each opening move

    std::int32_t levelCount = 1; // the stored count of open levels, read when the page woke

    // Locks, opening scroll, coin total and the page action.
    void Awake() override;

    // Chooses career level `levelNumber` (1-based) and goes on to character selection.
    void LevelIconClicked(std::int32_t levelNumber);
    // The hint panel's okay button: on to character selection.
    void UnlockBikeHintPanel_OkayBtnClicked();
    // Back to the menu.
    void BackBtnClicked();
    // Reads the open count and shows the lock of every level past it.
    void LevelLockCheck();
    // Starts the moves of the list towards the latest open level.
    void ShowLatestLevelUnlocked();
    // Shows the stored coin total.
    void RefreshCoins();
};

} // namespace game
