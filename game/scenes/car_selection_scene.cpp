/*
 * Builds the vehicle page and registers its builder with the scene manager. The builder makes the
 * showroom stage first, stands the play scene's vehicles on it, then lays a canvas over it and
 * hands the labels, buttons and badges to a single UpgradeManager. Button presses go back to that
 * component, so this code holds no state once the scene is up. Cars and their names are pushed in
 * the same loop and share a slot index, while prices and ratings come from design data. The
 * vehicles must come before the canvas, because the next arrow's first state depends on how many
 * there are.
 */
#include "game/scenes/car_selection_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/art/sprite_art.h"
#include "game/art/vehicle_art.h"
#include "game/data/design_data.h"
#include "game/garage/turntable.h"
#include "game/garage/upgrade_manager.h"
#include "game/garage/vehicle_stats_panel.h"
#include "game/garage/watch_video_to_unlock.h"
#include "game/rewards/rewarded_ads.h"
#include "game/scenes/gameplay_scene.h"
#include "game/scenes/gameplay_vehicles.h"
#include "game/scenes/garage_page_ui.h"
#include "game/scenes/garage_prices.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/shared_objects.h"
#include "game/scenes/showroom_stage.h"
#include "game/scenes/ui_builders.h"
#include "game/state/game_enums.h"
#include "game/state/sound_manager.h"
#include "game/ui_anim/tween_ui_members.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kGarage = "garage.json";

// The play scene's vehicles, slot 0 on the turntable and the rest waiting at the upcoming end of
// the row. Each model stands on a platter that turns with the disc.
void BuildVehicleRow(UpgradeManager& page, const garage::ShowroomStage& stage) {
    // A body longer than this is scaled down to it; 5.4 applies when the file gives no value.
    const float maxLength = DesignNode::Root(kGarage)["vehicles"]["maxShowLength"].Optional().Float(5.4f, {1.f, 50.f});
    for (int i = 0; i < play::VehicleCount(); ++i) {
        GameObject* car = GameObject::Create("carArray" + std::to_string(i + 1), stage.row);
        car->transform()->SetLocalPosition(
            i == 0 ? stage.onShow : Vector3(UpgradeManager::kUpcomingX, 0.f, UpgradeManager::kUpcomingZ));
        // Three nested objects split the work: the car holds the place in the row, the platter
        // takes the turning and the scale, and the model holds the centring offset. Merging any
        // two would make one setting overwrite or distort another.
        GameObject* platter = GameObject::Create("Platter", car);
        GameObject* model = GameObject::Create("Model", platter);
        // The measured bounds are needed below: the centre's z to shift the model so that it turns
        // about its middle, and the length to decide whether it must shrink.
        const art::VehicleModel built = art::BuildVehicleModel(model, play::PlayerVehicleLook(i));
        // Centred on the disc; the long ones (bus, truck) shrink to fit the frame.
        model->transform()->SetLocalPosition(Vector3(0.f, 0.f, -built.bodyCenter.z));
        // A body 10.8 long with a limit of 5.4 gets a scale of 0.5 on all axes. The scale sits on
        // the platter, above the model, so the centring offset shrinks with the body and it stays
        // in the middle.
        if (built.bodySize.z > maxLength) platter->transform()->SetLocalScale(Vector3(maxLength / built.bodySize.z));
        stage.turntable->platters.emplace_back(platter->transform());
        page.carArray.emplace_back(car);
        page.vehicleNames.push_back(garage::DisplayName(play::PlayerVehicleName(i)));
    }
    page.carCostAry = garage::Prices("vehicles");
}

// The watch-video button's press goes to its rewarded-video dispatcher (which plays the click);
// a completed video then reaches WatchVideoToUnlock::WatchVideoSuccessEvent.
void ConnectRewardedVideo(engine::Button& watchVideoButton) {
    auto* video = watchVideoButton.gameObject()->AddComponent<RewardedAds>();
    video->rewardtype = RewardedAds::RewardType::watchVideoToUnlockUpgrade;
    // The listener keeps a Ref and asks it for the component at each press, so a press does
    // nothing once the Ref gives null.
    watchVideoButton.onClick.AddListener([ads = engine::Ref<RewardedAds>(video)] {
        if (RewardedAds* v = ads.get()) v->ShowRewardedAds();
    });
}

// Returns the button and passes the WatchVideoToUnlock added to it back through the last
// parameter. The label is narrowed and moved left to make room for a round badge, whose number
// becomes that component's count text.
engine::Button* MakeWatchVideoButton(GameObject* parent, Vector2 position, WatchVideoToUnlock*& unlock) {
    auto* button = theme::MakePageButton(parent, "watchVideoToUnlocKBtn", "WATCH VIDEOS", position,
                                         Vector2(540.f, 140.f), theme::kSecondary, art::SpriteNames::kIconPlay);
    GameObject* go = button->gameObject();
    // Relies on MakePageButton giving the button a child named "Text" that has both a
    // RectTransform and a Text; a rename there must be followed here.
    GameObject* labelObject = go->transform()->Find("Text")->gameObject();
    auto* label = labelObject->GetComponent<engine::RectTransform>();
    // With centred pivots the label runs from -170 to 160 and the badge from 157 to 253, inside
    // the button's half width of 270.
    label->anchoredPosition.x = -5.f;
    label->sizeDelta.x = 330.f;
    labelObject->GetComponent<engine::Text>()->fontSize = theme::kBodyFontSize - 4;
    auto* badge = ui::MakeImage(go, "VideosBadge", Vector2(205.f, 0.f), Vector2(96.f, 96.f), theme::kGold,
                                art::SpriteNames::kButtonRound);
    // The badge is no pointer target, so a press on it is left to the button.
    badge->raycastTarget = false;
    auto* count = ui::MakeText(badge->gameObject(), "videosCountText", "0", Vector2(0.f), Vector2(90.f, 90.f),
                               theme::kBodyFontSize + 4, theme::kBackdropBottom);
    count->fontStyle = engine::FontStyle::Bold;
    unlock = go->AddComponent<WatchVideoToUnlock>();
    unlock->videosCountText = count;
    return button;
}

// Speed, power (torque per mass) and grip of every vehicle, each rated from 0.2 (the lowest of the
// garage) to 1 (the highest), so the bars compare the vehicles with one another.
std::vector<std::array<float, VehicleStatsPanel::kStats>> VehicleRatings() {
    std::vector<std::array<float, VehicleStatsPanel::kStats>> raw;
    for (const DesignNode& v : DesignNode::Root("vehicles.json")["vehicles"].Items()) {
        // The lower bound of 50 also keeps the torque division below away from zero.
        const float mass = v.Float("mass", 1200.f, {50.f, 50000.f});
        raw.push_back({v.Float("topSpeed", 30.f, {1.f, 200.f}), v.Float("maxEngineTorque", 2400.f, {1.f, 1e6f}) / mass,
                       v.Float("grip", 1.f, {0.1f, 10.f})});
    }
    // Each stat is scaled on its own, overwriting the raw values in place. Top speeds of 20, 30
    // and 40 become 0.2, 0.6 and 1. The empty check in the loop condition must stay, since the
    // first row is read at once.
    for (std::size_t stat = 0; stat < VehicleStatsPanel::kStats && !raw.empty(); ++stat) {
        float low = raw[0][stat], high = raw[0][stat];
        for (const auto& r : raw) {
            low = std::min(low, r[stat]);
            high = std::max(high, r[stat]);
        }
        // When the vehicles all share one value, or there is only one vehicle, the span is zero;
        // they get a full bar instead of a division by zero.
        for (auto& r : raw)
            r[stat] = high > low ? 0.2f + 0.8f * (r[stat] - low) / (high - low) : 1.f;
    }
    return raw;
}

// The stats card at the right of the name plate: a label and a bar per stat.
void BuildStatsPanel(GameObject* canvas) {
    GameObject* card = theme::MakePanel(canvas, "StatsPanel", Vector2(650.f, 250.f), Vector2(440.f, 210.f));
    auto* stats = card->AddComponent<VehicleStatsPanel>();
    stats->ratings = VehicleRatings();
    // The order must match the one in which VehicleRatings fills a row: speed, power, grip.
    // Colours and bars follow the same index.
    const char* labels[VehicleStatsPanel::kStats] = {"SPEED", "POWER", "GRIP"};
    const engine::Color colors[VehicleStatsPanel::kStats] = {theme::kPrimary, theme::kStop, theme::kGo};
    for (std::size_t i = 0; i < VehicleStatsPanel::kStats; ++i) {
        // Rows are 60 apart, at 60, 0 and -60.
        const float y = 60.f - 60.f * static_cast<float>(i);
        auto* label =
            ui::MakeText(card, std::string(labels[i]) + "Label", labels[i], Vector2(-112.f, y), Vector2(160.f, 50.f),
                         theme::kBodyFontSize - 12, theme::kTextDim, engine::TextAnchor::MiddleLeft);
        label->fontStyle = engine::FontStyle::Bold;
        auto* back = ui::MakeImage(card, std::string(labels[i]) + "BarBack", Vector2(88.f, y), Vector2(220.f, 26.f),
                                   engine::Color(0.f, 0.f, 0.f, 0.4f), art::SpriteNames::kButton);
        back->raycastTarget = false;
        auto* bar = ui::MakeImage(card, std::string(labels[i]) + "Bar", Vector2(88.f, y), Vector2(220.f, 26.f),
                                  colors[i], art::SpriteNames::kButton);
        bar->raycastTarget = false;
        // The bar covers its dark backing exactly. A horizontal fill lets the shown length change
        // while the image keeps its 220 width.
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Horizontal;
        stats->bars[i] = bar;
    }
}

void BuildCarSelection() {
    BuildSoundManager();
    const garage::ShowroomStage stage = garage::BuildShowroomStage(DesignNode::Root(kGarage)["vehicles"]);

    GameObject* root = GameObject::Create("UpgradeManager");
    auto* page = root->AddComponent<UpgradeManager>();
    page->sceneToLoad = kGamePlayScene;
    BuildVehicleRow(*page, stage);

    GameObject* canvas = garage::MakeShowroomPage("UpgradeCanvas", "GARAGE");
    // The click handlers below capture nothing and get the page as their argument through this
    // Ref.
    const engine::Ref<UpgradeManager> ref(page);
    page->totalCoinsText = theme::MakeCoinCounter(canvas, GameEnums::TotalCoins());
    ui::BindClick(theme::MakeBackButton(canvas, "BackBtnClicked"), ref, [](UpgradeManager& p) { p.BackBtnClicked(); });
    page->vehicleNameText = garage::MakeNamePlate(canvas, "vehicleNameText");
    BuildStatsPanel(canvas);

    auto* prev = garage::MakeArrowButton(canvas, "prevBtn", false);
    auto* next = garage::MakeArrowButton(canvas, "nextBtn", true);
    ui::BindClick(prev, ref, [](UpgradeManager& p) { p.PrevBtnClicked(); });
    ui::BindClick(next, ref, [](UpgradeManager& p) { p.NextBtnClicked(); });
    page->prevBtn = prev->gameObject();
    page->nextBtn = next->gameObject();
    prev->gameObject()->SetActive(false); // slot 0 is first in the row
    // With a single vehicle there is nowhere to go, so this arrow starts hidden as well.
    next->gameObject()->SetActive(page->carArray.size() > 1);

    page->unlockHintText = garage::MakeUnlockHint(canvas);
    page->lockedBadge = garage::MakeLockedBadge(canvas);
    // One parent for the three action buttons, so the entrance can move them as a group.
    GameObject* bar = ui::MakeElement(canvas, "BottomBar", Vector2(0.f, -430.f), Vector2(1200.f, 150.f));
    // At 560 wide this button reaches from -280 to 280, across the places of the buy and watch
    // buttons at -290 and 290, so they overlap it if shown together.
    auto* select = theme::MakePageButton(bar, "selectBtn", "DRIVE", Vector2(0.f), Vector2(560.f, 140.f), theme::kGo,
                                         art::SpriteNames::kIconPlay);
    ui::BindClick(select, ref, [](UpgradeManager& p) { p.SelectBtnClicked(); });
    page->selectBtn = select->gameObject();
    const garage::UnlockButton buy = garage::MakeUnlockButton(bar, "buyBtn", "carCostText", Vector2(-290.f, 0.f));
    // Each press passes 0 whichever vehicle is on show, so the argument doesn't tell the slot.
    ui::BindClick(buy.button, ref, [](UpgradeManager& p) { p.BuyBtnClick(0); });
    page->buyBtn = buy.button->gameObject();
    page->carCostText = buy.cost;
    WatchVideoToUnlock* unlock = nullptr;
    auto* watch = MakeWatchVideoButton(bar, Vector2(290.f, 0.f), unlock);
    ConnectRewardedVideo(*watch);
    watch->gameObject()->SetActive(false); // it shows, and counts, once a locked vehicle is on show
    page->watchVideoToUnlocKBtn = watch->gameObject();

    // The page's entrance: the name drops in, the bar rises, the next arrow flies in. The previous
    // arrow is hidden at slot 0; a tween waiting on a hidden element would leave it off screen.
    auto* entrance = canvas->AddComponent<Upgrade_TweenUI>();
    // The text's parent is what moves, so anything else under that parent comes along.
    entrance->MoveObj.emplace_back(page->vehicleNameText.get()->transform()->parent()->gameObject());
    entrance->MoveObj_FromDown.emplace_back(bar);
    entrance->MoveObj_FromRight.emplace_back(next->gameObject());
}

} // namespace

// Only hands over the builder; no object is made by this call. The name must stay the same as the
// sceneToLoad given to the rider page, which leads here.
void RegisterCarSelectionScene() { engine::SceneManager::Register("CarSelection", BuildCarSelection); }

} // namespace game
