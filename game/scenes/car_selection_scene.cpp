#include "game/scenes/car_selection_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/art/sprite_art.h"
#include "game/art/vehicle_art.h"
#include "game/garage/turntable.h"
#include "game/garage/upgrade_manager.h"
#include "game/garage/watch_video_to_unlock.h"
#include "game/rewards/rewarded_ads.h"
#include "game/data/design_data.h"
#include "game/scenes/design_lists.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/gameplay_shapes.h"
#include "game/scenes/gameplay_vehicles.h"
#include "game/scenes/garage_page_ui.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/shared_objects.h"
#include "game/scenes/showroom_stage.h"
#include "game/scenes/ui_builders.h"
#include "game/state/game_enums.h"
#include "game/state/sound_manager.h"
#include "game/ui_anim/tween_ui_members.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kGarage = "garage.json";

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The play scene's vehicles, slot 0 on the turntable and the rest waiting at the upcoming end of
// the row. Each model stands on a platter that turns with the disc.
void BuildVehicleRow(UpgradeManager& page, const garage::ShowroomStage& stage) {
    const nlohmann::json& framing = DesignMember(kGarage, "vehicles");
    const float maxLength = framing.value("maxShowLength", 5.4f);
    for (int i = 0; i < play::VehicleCount(); ++i) {
        GameObject* car = GameObject::Create("carArray" + std::to_string(i + 1), stage.row);
        car->transform()->SetLocalPosition(
            i == 0 ? stage.onShow : Vector3(UpgradeManager::kUpcomingX, 0.f, UpgradeManager::kUpcomingZ));
        GameObject* platter = GameObject::Create("Platter", car);
        GameObject* model = GameObject::Create("Model", platter);
        const art::VehicleModel built = art::BuildVehicleModel(model, play::PlayerVehicleLook(i));
        // Centred on the disc; the long ones (bus, truck) shrink to fit the frame.
        model->transform()->SetLocalPosition(Vector3(0.f, 0.f, -built.bodyCenter.z));
        if (built.bodySize.z > maxLength) platter->transform()->SetLocalScale(Vector3(maxLength / built.bodySize.z));
        stage.turntable->platters.emplace_back(platter->transform());
        page.carArray.emplace_back(car);
        page.vehicleNames.push_back(Upper(play::PlayerVehicleName(i)));
    }
    page.carCostAry = DesignInts("vehicles.json", "prices/vehicles", {});
}

// The watch-video button's press goes to its rewarded-video dispatcher (which plays the click);
// a completed video then reaches WatchVideoToUnlock::WatchVideoSuccessEvent.
void ConnectRewardedVideo(engine::Button& watchVideoButton) {
    auto* video = watchVideoButton.gameObject()->AddComponent<RewardedAds>();
    video->rewardtype = RewardedAds::RewardType::watchVideoToUnlockUpgrade;
    watchVideoButton.onClick.AddListener([ads = engine::Ref<RewardedAds>(video)] {
        if (RewardedAds* v = ads.get()) v->ShowRewardedAds();
    });
}

engine::Button* MakeWatchVideoButton(GameObject* parent, Vector2 position, WatchVideoToUnlock*& unlock) {
    auto* button = theme::MakePageButton(parent, "watchVideoToUnlocKBtn", "WATCH VIDEOS", position,
                                         Vector2(540.f, 140.f), theme::kSecondary, art::SpriteNames::kIconPlay);
    GameObject* go = button->gameObject();
    auto* label = go->transform()->Find("Text")->gameObject()->GetComponent<engine::RectTransform>();
    label->anchoredPosition.x = -10.f;
    label->sizeDelta.x = 300.f;
    auto* badge = ui::MakeImage(go, "VideosBadge", Vector2(205.f, 0.f), Vector2(96.f, 96.f), theme::kGold,
                                art::SpriteNames::kButtonRound);
    badge->raycastTarget = false;
    auto* count = ui::MakeText(badge->gameObject(), "videosCountText", "0", Vector2(0.f), Vector2(90.f, 90.f),
                               theme::kBodyFontSize + 4, theme::kBackdropBottom);
    count->fontStyle = engine::FontStyle::Bold;
    unlock = go->AddComponent<WatchVideoToUnlock>();
    unlock->videosCountText = count;
    return button;
}

template <class F> void OnClick(engine::Button* button, engine::Ref<UpgradeManager> page, F method) {
    button->onClick.AddListener([page, method] {
        if (UpgradeManager* p = page.get()) method(*p);
    });
}

void BuildCarSelection() {
    BuildSoundManager();
    const garage::ShowroomStage stage = garage::BuildShowroomStage(DesignMember(kGarage, "vehicles"));

    GameObject* root = GameObject::Create("UpgradeManager");
    auto* page = root->AddComponent<UpgradeManager>();
    page->sceneToLoad = kGamePlayScene;
    BuildVehicleRow(*page, stage);

    GameObject* canvas = garage::MakeShowroomPage("UpgradeCanvas", "GARAGE");
    const engine::Ref<UpgradeManager> ref(page);
    page->totalCoinsText = theme::MakeCoinCounter(canvas, GameEnums::TotalCoins());
    OnClick(theme::MakeBackButton(canvas, "BackBtnClicked"), ref, [](UpgradeManager& p) { p.BackBtnClicked(); });
    page->vehicleNameText = garage::MakeNamePlate(canvas, "vehicleNameText");

    auto* prev = garage::MakeArrowButton(canvas, "prevBtn", false);
    auto* next = garage::MakeArrowButton(canvas, "nextBtn", true);
    OnClick(prev, ref, [](UpgradeManager& p) { p.PrevBtnClicked(); });
    OnClick(next, ref, [](UpgradeManager& p) { p.NextBtnClicked(); });
    page->prevBtn = prev->gameObject();
    page->nextBtn = next->gameObject();
    prev->gameObject()->SetActive(false); // slot 0 is first in the row
    next->gameObject()->SetActive(page->carArray.size() > 1);

    page->unlockHintText = garage::MakeUnlockHint(canvas);
    GameObject* bar = ui::MakeElement(canvas, "BottomBar", Vector2(0.f, -430.f), Vector2(1200.f, 150.f));
    auto* select = theme::MakePageButton(bar, "selectBtn", "DRIVE", Vector2(0.f), Vector2(560.f, 140.f), theme::kGo,
                                         art::SpriteNames::kIconPlay);
    OnClick(select, ref, [](UpgradeManager& p) { p.SelectBtnClicked(); });
    page->selectBtn = select->gameObject();
    const garage::UnlockButton buy = garage::MakeUnlockButton(bar, "buyBtn", "carCostText", Vector2(-290.f, 0.f));
    OnClick(buy.button, ref, [](UpgradeManager& p) { p.BuyBtnClick(0); });
    page->buyBtn = buy.button->gameObject();
    page->carCostText = buy.cost;
    WatchVideoToUnlock* unlock = nullptr;
    auto* watch = MakeWatchVideoButton(bar, Vector2(290.f, 0.f), unlock);
    ConnectRewardedVideo(*watch);
    page->watchVideoToUnlocKBtn = watch->gameObject();

    // The page's entrance: the name drops in, the bar rises, the next arrow flies in. The previous
    // arrow is hidden at slot 0; a tween waiting on a hidden element would leave it off screen.
    auto* entrance = canvas->AddComponent<Upgrade_TweenUI>();
    entrance->MoveObj.emplace_back(page->vehicleNameText.get()->transform()->parent()->gameObject());
    entrance->MoveObj_FromDown.emplace_back(bar);
    entrance->MoveObj_FromRight.emplace_back(next->gameObject());
}

} // namespace

void RegisterCarSelectionScene() { engine::SceneManager::Register("CarSelection", BuildCarSelection); }

} // namespace game
