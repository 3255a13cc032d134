/*
 * Runs a selection page that keeps one rider active at a time and steps through the slots with two
 * arrows. A step changes the static characterIndex first, because the helpers that refresh the
 * rider, price, name and buttons all read the slot from it or are passed it. The unlock state
 * belongs to GameEnumsManager: CharacterUnlockCheck reads it again on each call, so a change has
 * to be stored there before the buttons are refreshed.
 */
#include "game/garage/character_manager.h"

#include "engine/core/scene_manager.h"
#include "game/garage/garage_prices.h"
#include "game/garage/unlock_wording.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums_manager.h"
#include "game/state/sound_manager.h"
#include "game/state/unlock_string.h"

namespace game {

engine::AppStatic<engine::Ref<CharacterManager>> CharacterManager::Instance;
engine::AppStatic<std::int32_t> CharacterManager::characterIndex(0);

namespace {

// An unassigned reference is skipped, so a page may leave out optional objects such as the locked
// badge.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

} // namespace

void CharacterManager::Awake() { Instance = engine::Ref<CharacterManager>(this); }

// The unlock string is stored before it is read back, so the check at the end sees every rider
// open. Neither the riders nor the arrows are switched here, so the scene must already be laid out
// for slot 0.
void CharacterManager::Start() {
    GameEnumsManager::SetCharactersUnlocked(GameEnumsManager::CharacterUnlockedRef);
    characterBoughtString = GameEnumsManager::CharactersUnlocked();
    characterIndex = 0;
    if (auto* text = totalCoinsText.get()) text->text = std::to_string(GameEnumsManager::TotalCoins());
    ShowCharacterName();
    CharacterUnlockCheck(0);
}

void CharacterManager::NextBtnClicked() {
    SoundManager::Click();
    // With three riders, a step from slot 1 reaches 2, the last, and hides this arrow. An empty
    // array makes LastSlot -1, so the press stops here.
    if (characterIndex >= LastSlot()) return;
    Show(prevBtn, true);
    characterIndex = characterIndex + 1;
    ShowOnly(characterIndex);
    ShowCharacterPrice();
    CharacterUnlockCheck(0);
    if (characterIndex >= LastSlot()) Show(nextBtn, false);
}

void CharacterManager::PrevBtnClicked() {
    SoundManager::Click();
    if (characterIndex <= 0) return;
    Show(nextBtn, true);
    characterIndex = characterIndex - 1;
    ShowOnly(characterIndex);
    ShowCharacterPrice();
    CharacterUnlockCheck(0);
    if (characterIndex <= 0) Show(prevBtn, false);
}

void CharacterManager::BuyBtnClick(std::int32_t) {
    SoundManager::Click();
    // The total is a threshold: it has to reach the price, and it stays as it is.
    if (GameEnumsManager::TotalCoins() < PriceAt(characterCostAry, characterIndex)) return;
    // Stored before the check below, which replaces the local copy with the stored string.
    characterBoughtString = UnlockString::Open(characterBoughtString, characterIndex);
    GameEnumsManager::SetCharactersUnlocked(characterBoughtString);
    CharacterUnlockCheck(0);
}

void CharacterManager::SelectBtnClicked() {
    SoundManager::Click();
    // The target has to be set before the loading scene is opened in its place.
    GameEnumsManager::_SceneToLoad = sceneToLoad;
    engine::SceneManager::LoadScene("Loading");
}

void CharacterManager::BackBtnClicked() {
    SoundManager::Click();
    using Mode = ModeSelectManager::ModeType;
    switch (static_cast<Mode>(ModeSelectManager::modetype)) {
    case Mode::freeRoam:
    case Mode::specialEvent:
        engine::SceneManager::LoadScene("ModeSelection");
        break;
    case Mode::Levels:
        engine::SceneManager::LoadScene("LevelSelection");
        break;
    case Mode::multiplayer:
        break; // the race has no page to go back to from here
    }
}

// The argument is ignored; the slot comes from characterIndex. For a locked rider priced at 500
// and a total of 300, the hint asks for 200 more.
void CharacterManager::CharacterUnlockCheck(std::int32_t) {
    characterBoughtString = GameEnumsManager::CharactersUnlocked();
    const bool unlocked = UnlockString::IsOpen(characterBoughtString, characterIndex);
    Show(selectBtn, unlocked);
    Show(buyBtn, !unlocked);
    Show(lockedBadge, !unlocked);
    if (auto* hint = unlockHintText.get()) {
        hint->gameObject()->SetActive(!unlocked);
        if (!unlocked)
            hint->text = UnlockHint(GameEnumsManager::TotalCoins(), PriceAt(characterCostAry, characterIndex));
    }
}

void CharacterManager::ShowCharacterPrice() {
    if (auto* text = characterCostText.get()) text->text = std::to_string(PriceAt(characterCostAry, characterIndex));
    ShowCharacterName();
}

// Sets every slot rather than just the two that change, so the result does not depend on which
// riders were active before.
void CharacterManager::ShowOnly(int slot) {
    for (int i = 0; i <= LastSlot(); ++i)
        Show(characterArray[static_cast<std::size_t>(i)], i == slot);
}

// A slot without a name leaves the plate as it was.
void CharacterManager::ShowCharacterName() {
    auto* text = characterNameText.get();
    if (!text || characterIndex < 0 || characterIndex >= static_cast<int>(characterNames.size())) return;
    text->text = characterNames[static_cast<std::size_t>(characterIndex)];
}

} // namespace game
