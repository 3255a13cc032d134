#pragma once
// CharacterManager: the character selection page. The arrows switch the rider on show at once;
// select goes on towards the drive with that rider. Every rider is open: the page stores the
// all-open string each time it starts. Its slot is also the rider of the next drive.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class CharacterManager : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<CharacterManager>> Instance;
    // Slot of the rider on show; 0 when the page starts; the play scene seats it.
    static engine::AppStatic<std::int32_t> characterIndex;

    // Design-time.
    std::vector<engine::Ref<engine::GameObject>> characterArray; // in slot order; only the one on show is active
    std::vector<std::int32_t> characterCostAry;                  // coins needed, per slot
    engine::Ref<engine::Text> totalCoinsText;
    engine::Ref<engine::Text> characterCostText;
    engine::Ref<engine::GameObject> nextBtn, prevBtn;
    engine::Ref<engine::GameObject> selectBtn; // shown for an unlocked rider
    engine::Ref<engine::GameObject> buyBtn;    // shown for a locked rider
    std::string sceneToLoad = "CarSelection";
    // The name plate and the line under the unlock button (optional).
    engine::Ref<engine::Text> characterNameText;
    std::vector<std::string> characterNames;
    engine::Ref<engine::Text> unlockHintText;
    engine::Ref<engine::GameObject> lockedBadge; // shown over a locked one

    // The page's copy of the character unlock string.
    std::string characterBoughtString;

    // Becomes Instance.
    void Awake() override;
    // Opens every rider, starts at slot 0, shows the coin total and the buttons for slot 0.
    void Start() override;

    void NextBtnClicked();
    void PrevBtnClicked();
    // Unlocks the rider on show when the coin total reaches its price; the coins are kept.
    void BuyBtnClick(std::int32_t ignored);
    // Opens sceneToLoad through the loading scene with the rider on show.
    void SelectBtnClicked();
    // Back by mode: mode selection (free roam, special event), level selection (career); none in
    // multiplayer, where the press only clicks.
    void BackBtnClicked();
    // Shows select for an unlocked rider on show, buy for a locked one.
    void CharacterUnlockCheck(std::int32_t ignored);
    // Writes the price of the rider on show.
    void ShowCharacterPrice();

private:
    int LastSlot() const { return static_cast<int>(characterArray.size()) - 1; }
    void ShowOnly(int slot);
    void ShowCharacterName();
};

} // namespace game
