#pragma once
// UpgradeManager: the vehicle selection page. The vehicles stand in a row that slides past the
// camera; the arrows browse it, a locked vehicle is unlocked with coins (a coin total of at least
// its price, which is kept) or with rewarded videos, and select drives off with the one on show.
// Its slot is also the vehicle of the next drive.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class UpgradeManager : public engine::Component {
public:
    // The page's moves: the vehicle that leaves forwards, the one on show, the one that leaves
    // backwards (local x and z; the height is never changed), and their timing in seconds.
    static constexpr float kPassedX = 5.f, kPassedZ = -8.15f;
    static constexpr float kOnShowX = -0.4f, kOnShowZ = 1.4f;
    static constexpr float kUpcomingX = -15.f, kUpcomingZ = 26.5f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kArrowPauseSeconds = 0.65f;

    static engine::AppStatic<engine::Ref<UpgradeManager>> Instance;
    // Slot of the vehicle on show; 0 when the page starts; the play scene drives it.
    static engine::AppStatic<std::int32_t> carIndex;

    // Design-time.
    std::vector<engine::Ref<engine::GameObject>> carArray; // the row, in slot order
    std::vector<std::int32_t> carCostAry;                  // coins needed, per slot
    engine::Ref<engine::Text> totalCoinsText;
    engine::Ref<engine::Text> carCostText;
    engine::Ref<engine::GameObject> nextBtn, prevBtn;
    engine::Ref<engine::GameObject> selectBtn;             // shown for an unlocked vehicle
    engine::Ref<engine::GameObject> buyBtn;                // shown for a locked vehicle
    engine::Ref<engine::GameObject> watchVideoToUnlocKBtn; // shown for a locked vehicle; carries WatchVideoToUnlock
    std::string sceneToLoad = "GamePlay";
    // The name plate and the line under the unlock button (optional).
    engine::Ref<engine::Text> vehicleNameText;
    std::vector<std::string> vehicleNames;
    engine::Ref<engine::Text> unlockHintText;
    engine::Ref<engine::GameObject> lockedBadge; // shown over a locked one

    // The page's copy of the vehicle unlock string, re-read at every unlock check.
    std::string vehicleBoughtString;

    // Becomes Instance.
    void Awake() override;
    // Starts at slot 0: coin total, buttons for slot 0, the page action.
    void Start() override;

    void NextBtnClicked();
    void PrevBtnClicked();
    // Unlocks the vehicle on show when the coin total reaches its price; the coins are kept.
    void BuyBtnClick(std::int32_t ignored);
    // Opens sceneToLoad directly with the vehicle on show.
    void SelectBtnClicked();
    // Opens level selection directly, in every mode.
    void BackBtnClicked();
    // Shows select for an unlocked vehicle on show, buy and watch-video for a locked one.
    void CarUnlockCheck(std::int32_t ignored);
    // Writes the price of the vehicle on show.
    void ShowCarPrice();
    // The arrow pause: after `wait` seconds hides both arrows, 0.65 s later shows both again.
    engine::Routine DisableAndEnableBtns(float wait);

private:
    int LastSlot() const { return static_cast<int>(carArray.size()) - 1; }
    void MoveCar(int slot, float x, float z, float delay);
    void ShowVehicleName();
};

} // namespace game
