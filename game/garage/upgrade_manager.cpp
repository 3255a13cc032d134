/*
 * Runs the vehicle selection page, where the arrows slide cars between three places instead of
 * switching them on and off. A step changes the static carIndex, starts the arrow pause and two
 * tweens, then refreshes price, name and lock state for the new slot. GameEnums holds the unlock
 * string, and CarUnlockCheck reads it again each time, so a purchase must be stored before that
 * call.
 */
#include "game/garage/upgrade_manager.h"

#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/garage/garage_prices.h"
#include "game/garage/unlock_wording.h"
#include "game/publisher/varn_configs.h"
#include "game/state/game_enums.h"
#include "game/state/sound_manager.h"
#include "game/state/unlock_string.h"

namespace game {

engine::AppStatic<engine::Ref<UpgradeManager>> UpgradeManager::Instance;
engine::AppStatic<std::int32_t> UpgradeManager::carIndex(0);

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

} // namespace

void UpgradeManager::Awake() { Instance = engine::Ref<UpgradeManager>(this); }

// No car is moved here, so the scene has to open with slot 0 already in the place on show.
void UpgradeManager::Start() {
    vehicleBoughtString = GameEnums::VehiclesUnlocked();
    carIndex = 0;
    if (auto* text = totalCoinsText.get()) text->text = std::to_string(GameEnums::TotalCoins());
    ShowVehicleName();
    CarUnlockCheck(0);
    if (auto* hub = VARNConfigs::instance->get()) hub->RunActions(VARNConfigs::Pagetype::upgrade, 1, 1);
}

void UpgradeManager::NextBtnClicked() {
    SoundManager::Click();
    // This test, not the arrow's visibility, keeps the index in range: DisableAndEnableBtns shows
    // both arrows again whatever the slot.
    if (carIndex >= LastSlot()) return;
    Show(prevBtn, true);
    carIndex = carIndex + 1;
    StartCoroutine(DisableAndEnableBtns(0.f));
    // carIndex has already advanced, so the car that leaves is one below it. Going from 1 to 2,
    // car 1 departs at once and car 2 waits kMoveSeconds, the length of that move, before it
    // slides in.
    MoveCar(carIndex - 1, kPassedX, kPassedZ, 0.f);
    MoveCar(carIndex, kOnShowX, kOnShowZ, kMoveSeconds);
    ShowCarPrice();
    CarUnlockCheck(0);
    if (carIndex >= LastSlot()) Show(nextBtn, false);
}

void UpgradeManager::PrevBtnClicked() {
    SoundManager::Click();
    if (carIndex <= 0) return;
    Show(nextBtn, true);
    carIndex = carIndex - 1;
    StartCoroutine(DisableAndEnableBtns(0.f));
    MoveCar(carIndex, kOnShowX, kOnShowZ, kMoveSeconds);
    // The car that leaves returns to the upcoming place, from which NextBtnClicked later brings it
    // back.
    MoveCar(carIndex + 1, kUpcomingX, kUpcomingZ, 0.f);
    ShowCarPrice();
    CarUnlockCheck(0);
    if (carIndex <= 0) Show(prevBtn, false);
}

void UpgradeManager::BuyBtnClick(std::int32_t) {
    SoundManager::Click();
    // The total is a threshold: it has to reach the price, and it stays as it is.
    if (GameEnums::TotalCoins() < PriceAt(carCostAry, carIndex)) return;
    // Opens only the slot on show, and stores the result because the check below discards the
    // local copy.
    vehicleBoughtString = UnlockString::Open(vehicleBoughtString, carIndex);
    GameEnums::SetVehiclesUnlocked(vehicleBoughtString);
    CarUnlockCheck(0);
}

void UpgradeManager::SelectBtnClicked() {
    SoundManager::Click();
    engine::SceneManager::LoadScene(sceneToLoad);
}

void UpgradeManager::BackBtnClicked() {
    SoundManager::Click();
    engine::SceneManager::LoadScene("LevelSelection");
}

void UpgradeManager::CarUnlockCheck(std::int32_t) {
    vehicleBoughtString = GameEnums::VehiclesUnlocked();
    // Hidden first, so that showing it again refreshes its count for the vehicle now on show.
    Show(watchVideoToUnlocKBtn, false);
    const bool unlocked = UnlockString::IsOpen(vehicleBoughtString, carIndex);
    Show(selectBtn, unlocked);
    Show(buyBtn, !unlocked);
    Show(watchVideoToUnlocKBtn, !unlocked);
    Show(lockedBadge, !unlocked);
    if (auto* hint = unlockHintText.get()) {
        hint->gameObject()->SetActive(!unlocked);
        if (!unlocked) hint->text = UnlockHint(GameEnums::TotalCoins(), PriceAt(carCostAry, carIndex));
    }
}

void UpgradeManager::ShowCarPrice() {
    if (auto* text = carCostText.get()) text->text = std::to_string(PriceAt(carCostAry, carIndex));
    ShowVehicleName();
}

// Hides both arrows for kArrowPauseSeconds so that quick presses do not pile up tweens. It runs
// alongside the rest of the handler that started it.
engine::Routine UpgradeManager::DisableAndEnableBtns(float wait) {
    co_await engine::WaitForSeconds{wait};
    Show(nextBtn, false);
    Show(prevBtn, false);
    co_await engine::WaitForSeconds{kArrowPauseSeconds};
    Show(nextBtn, true);
    Show(prevBtn, true);
}

// Slots outside the list and empty entries are ignored, so callers can pass a neighbour unchecked.
// The target is local to the car's parent and names only x and z.
void UpgradeManager::MoveCar(int slot, float x, float z, float delay) {
    if (slot < 0 || slot > LastSlot()) return;
    engine::GameObject* car = carArray[static_cast<std::size_t>(slot)].get();
    if (!car) return;
    engine::Tween::MoveTo(car, {.x = x, .z = z, .time = kMoveSeconds, .delay = delay, .islocal = true});
}

void UpgradeManager::ShowVehicleName() {
    auto* text = vehicleNameText.get();
    if (!text || carIndex < 0 || carIndex >= static_cast<int>(vehicleNames.size())) return;
    text->text = vehicleNames[static_cast<std::size_t>(carIndex)];
}

} // namespace game
