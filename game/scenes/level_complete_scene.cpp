#include "game/scenes/level_complete_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/rect_transform.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/menus/mode_select_manager.h"
#include "game/results/level_complete.h"
#include "game/rewards/rewarded_ads.h"
#include "game/rewards/special_event.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/result_page_buttons.h"
#include "game/scenes/shared_objects.h"
#include "game/state/game_enums_manager.h"
#include "game/ui/ui_builders.h"
#include "game/ui_anim/tween_ui_members.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using Mode = ModeSelectManager::ModeType;

namespace {

constexpr const char* kFile = "results.json";

// The design-time payout table of the career levels; entries that are not whole numbers are
// skipped with a log line.
std::vector<std::int32_t> ScoreForLevels() {
    std::vector<std::int32_t> table;
    const nlohmann::json& data = DesignData(kFile);
    const nlohmann::json list =
        data.value("levelComplete", nlohmann::json::object()).value("scoreForLevels", nlohmann::json::array());
    for (const nlohmann::json& entry : list)
        if (entry.is_number_integer())
            table.push_back(entry.get<std::int32_t>());
        else
            engine::Log("results", "scoreForLevels: skipped an entry that is not a whole number");
    return table;
}

void ReadFreeRoamConsolation(LevelComplete& page) {
    const nlohmann::json list = DesignData(kFile)
                                    .value("levelComplete", nlohmann::json::object())
                                    .value("randFreeRoamScore", nlohmann::json::array());
    if (!list.is_array() || list.size() != page.randFreeRoamScore.size()) return; // keep the built-in four
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].is_number_integer()) page.randFreeRoamScore[i] = list[i].get<std::int32_t>();
}

// The coin icon and a payout text beside it, centred on `position`.
engine::Text* CoinAmount(GameObject* parent, const std::string& name, Vector2 position, int fontSize) {
    const float icon = static_cast<float>(fontSize) * 1.1f;
    auto* coin = ui::MakeImage(parent, "CoinIcon", position + Vector2(-110.f, 0.f), Vector2(icon),
                               engine::Colors::white, art::SpriteNames::kCoin);
    coin->raycastTarget = false;
    return ui::MakeText(parent, name, "", position + Vector2(130.f, 0.f), Vector2(320.f, icon + 20.f), fontSize,
                        theme::kGold, engine::TextAnchor::MiddleLeft);
}

// The video button: its label, then the coin and the video payout, all on the button so they
// go together when the video has paid.
GameObject* VideoButton(GameObject* panel, LevelComplete& page) {
    engine::Button* button = theme::MakePageButton(panel, "fourtimesScorevideoBtn", "VIDEO x2", Vector2(0.f, -120.f),
                                                   Vector2(720.f, 140.f), theme::kGo, art::SpriteNames::kIconPlay);
    GameObject* go = button->gameObject();
    auto* label = go->transform()->Find("Text")->gameObject()->GetComponent<engine::RectTransform>();
    label->anchoredPosition = Vector2(-90.f, 0.f);
    label->sizeDelta.x = 300.f;
    auto* coin = ui::MakeImage(go, "CoinIcon", Vector2(110.f, 0.f), Vector2(70.f), engine::Colors::white,
                               art::SpriteNames::kCoin);
    coin->raycastTarget = false;
    page.fourTimesScoreText = ui::MakeText(go, "fourTimesScoreText", "", Vector2(250.f, 0.f), Vector2(200.f, 100.f),
                                           theme::kButtonFontSize, theme::kGold, engine::TextAnchor::MiddleLeft);
    // The press goes to the button's rewarded-video dispatcher (which plays the click); a watched
    // video pays the page's video payout and hides the button.
    auto* video = go->AddComponent<RewardedAds>();
    video->rewardtype = RewardedAds::RewardType::lcFourTimesScore;
    button->onClick.AddListener([ads = engine::Ref<RewardedAds>(video)] {
        if (RewardedAds* a = ads.get()) a->ShowRewardedAds();
    });
    return go;
}

void BuildLevelComplete() {
    // A special-event drive shortens the menu chest's wait to a minute as the page opens (when a
    // chest has started in this run).
    if (ModeSelectManager::modetype.get() == ModeSelectManager::ModeType::specialEvent)
        SpecialEvent::SetWaitOfRegisteredChest(
            DesignValue<float>("rewards.json", "chest/specialEventMsToWait", 60000.f));
    BuildSoundManager();
    GameObject* canvas = theme::MakePage("LevelCompleteCanvas");
    theme::MakeTitle(canvas, "LEVEL COMPLETE");
    auto* page = GameObject::Create("LevelComplete", canvas)->AddComponent<LevelComplete>();
    page->scoreForLevels = ScoreForLevels();
    ReadFreeRoamConsolation(*page);
    page->totalCoinsText = theme::MakeCoinCounter(canvas, GameEnumsManager::TotalCoins());

    // The page's body comes in on the level-complete entrance.
    GameObject* body = ui::MakeFill(canvas, "LevelCompletePage");
    auto* entrance = body->AddComponent<LC_TweenUI>();
    GameObject* panel = theme::MakePanel(body, "RewardPanel", Vector2(0.f, 60.f), Vector2(1000.f, 520.f));
    ui::MakeText(panel, "RewardLabel", "REWARD", Vector2(0.f, 180.f), Vector2(800.f, 80.f), theme::kHeadingFontSize,
                 theme::kTextLight);
    page->levelScoreText = CoinAmount(panel, "levelScoreText", Vector2(0.f, 60.f), 96);
    page->fourtimesScorevideoBtn = VideoButton(panel, *page);
    entrance->ScaleObj.emplace_back(panel);

    // The ways on. "Next" and "retry" lead somewhere only after free roam and career drives.
    const Mode mode = ModeSelectManager::modetype;
    const bool onward = mode == Mode::freeRoam || mode == Mode::Levels;
    const Vector2 size(340.f, 130.f);
    auto add = [&](const char* name, const char* label, float x, engine::Color color, const std::string& icon) {
        engine::Button* b = result_pages::RoutedButton(body, *page, name, label, Vector2(x, -330.f), size, color, icon);
        entrance->ScaleObj.emplace_back(b->gameObject());
        return b->gameObject();
    };
    add("HomeBtn", "HOME", -570.f, theme::kSecondary, {});
    add("RetryBtn", "RETRY", -190.f, theme::kSecondary, {})->SetActive(onward);
    add("CarsBtn", "CARS", 190.f, theme::kSecondary, art::SpriteNames::kIconCar);
    add("NextBtn", "NEXT", 570.f, theme::kPrimary, art::SpriteNames::kIconPlay)->SetActive(onward);
    result_pages::PublisherRow(body, *page, -470.f);
}

} // namespace

void RegisterLevelCompleteScene() { engine::SceneManager::Register("LevelComplete", BuildLevelComplete); }

} // namespace game
