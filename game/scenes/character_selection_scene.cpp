/*
 * Builds the rider page and registers its builder with the scene manager. It follows the same
 * order as the vehicle page: stage, page component, models, then a canvas whose widgets are handed
 * to the CharacterManager that their clicks call. The riders share one spot instead of waiting in
 * a row, so changing rider means switching objects on and off. The riders must be built before the
 * canvas, since the next arrow's first state depends on their number.
 */
#include "game/scenes/character_selection_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/art/rider_art.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/garage/character_manager.h"
#include "game/garage/turntable.h"
#include "game/scenes/gameplay_vehicles.h"
#include "game/scenes/garage_page_ui.h"
#include "game/scenes/garage_prices.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/shared_objects.h"
#include "game/scenes/showroom_stage.h"
#include "game/scenes/ui_builders.h"
#include "game/state/game_enums_manager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kGarage = "garage.json";

// The riders of the play scene, all on the turntable; only slot 0 shows at first.
void BuildRiders(CharacterManager& page, const garage::ShowroomStage& stage) {
    // One scale for all riders, 1 when the file gives none; unlike the vehicles, they are not
    // measured and fitted one by one.
    const float scale = DesignNode::Root(kGarage)["riders"]["riderScale"].Optional().Float(1.f, {0.1f, 10.f});
    for (int i = 0; i < play::RiderCount(); ++i) {
        GameObject* rider = GameObject::Create("characterArray" + std::to_string(i + 1), stage.row);
        // The riders stand at the same point, so two active ones would run into each other.
        rider->transform()->SetLocalPosition(stage.onShow);
        GameObject* platter = GameObject::Create("Platter", rider);
        // The scale goes on the platter, which the turntable also holds, and leaves the rider
        // object free for its position and for being switched on and off.
        platter->transform()->SetLocalScale(Vector3(scale));
        art::BuildRiderModel(GameObject::Create("Model", platter), play::PlayerRiderLook(i));
        stage.turntable->platters.emplace_back(platter->transform());
        rider->SetActive(i == 0);
        page.characterArray.emplace_back(rider);
        // Pushed in the same pass as the rider object, so a name and its rider have the same
        // index.
        page.characterNames.push_back(garage::DisplayName(play::PlayerRiderName(i)));
    }
    page.characterCostAry = garage::Prices("riders");
}

void BuildCharacterSelection() {
    BuildSoundManager();
    const garage::ShowroomStage stage = garage::BuildShowroomStage(DesignNode::Root(kGarage)["riders"]);

    GameObject* root = GameObject::Create("CharacterManager");
    auto* page = root->AddComponent<CharacterManager>();
    // Must match the name under which the vehicle page is registered.
    page->sceneToLoad = "CarSelection";
    BuildRiders(*page, stage);

    GameObject* canvas = garage::MakeShowroomPage("CharacterCanvas", "CHOOSE YOUR HERO");
    // The click handlers get the page through this Ref and capture no pointer of their own.
    const engine::Ref<CharacterManager> ref(page);
    page->totalCoinsText = theme::MakeCoinCounter(canvas, GameEnumsManager::TotalCoins());
    ui::BindClick(theme::MakeBackButton(canvas, "BackBtnClicked"), ref,
                  [](CharacterManager& p) { p.BackBtnClicked(); });
    page->characterNameText = garage::MakeNamePlate(canvas, "characterNameText");

    auto* prev = garage::MakeArrowButton(canvas, "prevBtn", false);
    auto* next = garage::MakeArrowButton(canvas, "nextBtn", true);
    ui::BindClick(prev, ref, [](CharacterManager& p) { p.PrevBtnClicked(); });
    ui::BindClick(next, ref, [](CharacterManager& p) { p.NextBtnClicked(); });
    page->prevBtn = prev->gameObject();
    page->nextBtn = next->gameObject();
    prev->gameObject()->SetActive(false); // slot 0 is first
    // With a single rider both arrows start hidden.
    next->gameObject()->SetActive(page->characterArray.size() > 1);

    page->unlockHintText = garage::MakeUnlockHint(canvas);
    page->lockedBadge = garage::MakeLockedBadge(canvas);
    GameObject* bar = ui::MakeElement(canvas, "BottomBar", Vector2(0.f, -430.f), Vector2(1200.f, 150.f));
    auto* select = theme::MakePageButton(bar, "selectBtn", "SELECT", Vector2(0.f), Vector2(560.f, 140.f), theme::kGo,
                                         art::SpriteNames::kIconPlay);
    ui::BindClick(select, ref, [](CharacterManager& p) { p.SelectBtnClicked(); });
    page->selectBtn = select->gameObject();
    // The buy button has the same centre as the select button, so the two overlap if both are
    // shown.
    const garage::UnlockButton buy = garage::MakeUnlockButton(bar, "buyBtn", "characterCostText", Vector2(0.f));
    // The argument is 0 for each press and so doesn't tell which rider is on show.
    ui::BindClick(buy.button, ref, [](CharacterManager& p) { p.BuyBtnClick(0); });
    page->buyBtn = buy.button->gameObject();
    page->characterCostText = buy.cost;
}

} // namespace

// Hands over the builder only; the page's objects are made when the scene manager runs it.
void RegisterCharacterSelectionScene() {
    engine::SceneManager::Register("CharacterSelection", BuildCharacterSelection);
}

} // namespace game
