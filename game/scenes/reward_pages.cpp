/*
 * Builds four pieces of reward interface: the daily bonus panel, the chest button, the welcome
 * popup and the social rewards popup. Each function reads its amounts from the rewards design
 * file, creates the controlling component, builds the widgets and stores them in the component's
 * fields, so that the component can drive them later. Presses go back to the component through
 * references that are checked at press time. The panel and the two popups start hidden, and the
 * popups are also handed to the hub that is passed in.
 */
#include "game/scenes/reward_pages.h"

#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/art/sprite_art.h"
#include "game/data/design_data.h"
#include "game/publisher/varn_configs.h"
#include "game/rewards/daily_bonus_controller.h"
#include "game/rewards/reward_popup.h"
#include "game/rewards/special_event.h"
#include "game/rewards/welcome_bonus.h"
#include "game/scenes/design_lists.h"
#include "game/scenes/page_theme.h"
#include "game/scenes/ui_builders.h"
#include "game/ui/clicking_button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

namespace game {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
namespace names = art::SpriteNames;

namespace {

constexpr const char* kFile = "rewards.json";
constexpr int kPopupOrder = 40; // above the pages, below the adverts
const Color kDim{0.f, 0.f, 0.f, 0.6f};

// The slot looks of the daily panel, baked in their colours (an image tints a sprite, and the
// controller changes only the sprite): an open day, the current day, a past day, no mark.
constexpr const char* kSlotSprite = "daily/slot";
constexpr const char* kCurrentSprite = "daily/current";
constexpr const char* kTakenSprite = "daily/taken";
constexpr const char* kNoMarkSprite = "daily/none";

// Draws a rounded square whose edge is smoothed over one pixel. Each pixel is measured against the
// nearest point of an inner square from 14 to 50, and the distance `d` sets its alpha. Pixel (0,
// 32) has d = 13.5, giving 14 - 13.5 + 0.5 = 1, fully covered. Corner pixel (0, 0) has d of about
// 19.1, so its alpha is 0.
engine::SpritePtr RoundedSprite(const char* name, engine::Color32 fill, bool tick) {
    constexpr int kSide = 64;
    constexpr float kRadius = 14.f;
    std::vector<engine::Color32> px(kSide * kSide, engine::Color32{0, 0, 0, 0});
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float cx = std::clamp(x + 0.5f, kRadius, kSide - kRadius);
            const float cy = std::clamp(y + 0.5f, kRadius, kSide - kRadius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            engine::Color32 c = fill;
            c.a = static_cast<std::uint8_t>(fill.a * std::clamp(kRadius - d + 0.5f, 0.f, 1.f));
            // A white tick across the middle marks a past day.
            if (tick) {
                // The tick is two slanted bands in 0..1 coordinates. The short arm runs from v =
                // 0.5 at u = 0.22 down to 0.28 at u = 0.44, and the long arm climbs from 0.3 at u
                // = 0.4 towards 0.74 at u = 0.8. They overlap between 0.4 and 0.44, which closes
                // the corner. It stands upright when row 0 is the bottom row.
                const float u = (x + 0.5f) / kSide, v = (y + 0.5f) / kSide;
                const bool shortArm = u > 0.22f && u < 0.44f && std::abs(v - (0.5f - (u - 0.22f))) < 0.06f;
                const bool longArm = u >= 0.4f && u < 0.8f && std::abs(v - (0.3f + (u - 0.4f) * 1.1f)) < 0.06f;
                // The tick takes the alpha already worked out for the pixel, so it cannot spill
                // over the rounded outline.
                if ((shortArm || longArm) && c.a > 0) c = engine::Color32{255, 255, 255, c.a};
            }
            px[static_cast<std::size_t>(y * kSide + x)] = c;
        }
    auto texture = engine::Texture::FromPixels(kSide, kSide, std::move(px), name, engine::FilterMode::Bilinear,
                                               engine::TextureWrapMode::Clamp);
    return engine::Sprite::Create(texture, name);
}

void RegisterDailySprites() {
    static std::once_flag once;
    // The pictures are the same for the whole run, so building the panel again does not draw or
    // register them a second time.
    std::call_once(once, [] {
        engine::Sprites::Register(kSlotSprite, RoundedSprite(kSlotSprite, {38, 70, 130, 255}, false));
        engine::Sprites::Register(kCurrentSprite, RoundedSprite(kCurrentSprite, {250, 160, 30, 255}, false));
        engine::Sprites::Register(kTakenSprite, RoundedSprite(kTakenSprite, {50, 150, 80, 255}, true));
        // A fill with zero alpha gives a fully transparent sprite. The mark image can stay active
        // and show nothing until its sprite is changed.
        engine::Sprites::Register(kNoMarkSprite, RoundedSprite(kNoMarkSprite, {0, 0, 0, 0}, false));
    });
}

// Refers to a sprite by name only, with an empty handle, so the name has to be one that is
// registered.
engine::SpriteRef SpriteNamed(const char* name) { return engine::SpriteRef{name, {}}; }

// A full-screen dim that takes the presses meant for the page below.
void Dim(GameObject* parent) { ui::MakeImage(parent, "Dim", Vector2(0.f), Vector2(1920.f, 1080.f), kDim); }

// Holds the target by reference object instead of by plain pointer: a press after the target has
// gone finds null and does nothing.
template <class T, class F> void OnClick(engine::Button* button, T* target, F call) {
    button->onClick.AddListener([ref = engine::Ref<T>(target), call] {
        if (T* t = ref.get()) call(*t);
    });
}

// Object names count from 1 while the lists count from 0, so index 0 gives "DaySlot1".
std::string Indexed(const char* field, std::size_t i) { return field + std::to_string(i + 1); }

} // namespace

// The controller sits on the canvas, which stays active, while the panel below it is switched off;
// it can therefore run while nothing is showing. Its lists CoinsImg, Text_Bonus, DayBonusImage,
// TomorrowBanner and BtnCollect each gain one entry per pass of the loop, so index i means the
// same day in all of them and in Rewards1.
GameObject* BuildDailyBonusPanel() {
    art::RegisterArtSprites();
    RegisterDailySprites();
    GameObject* canvas = ui::MakeCanvas("DailyBonusCanvas", kPopupOrder);
    auto* daily = canvas->AddComponent<DailyBonusController>();
    daily->DelayForShowBonus = DesignValue<float>(kFile, "dailyBonus/delayForShowBonus", 0.5f);
    daily->Rewards1 = DesignInts(kFile, "dailyBonus/rewards", {100, 200, 300});
    daily->BgSprite = {SpriteNamed(kCurrentSprite)};
    daily->BonusTakenSprite = SpriteNamed(kTakenSprite);
    daily->IsTmrwBannerNeed = true;

    GameObject* root = ui::MakeFill(canvas, "DailyBonusObj");
    Dim(root);
    // The number of days follows from the length of the rewards list, so a longer list in the
    // design file adds slots without a change here.
    const std::size_t slots = daily->Rewards1.size();
    const float slotWidth = 210.f, gap = 24.f;
    // Three days need 3 * 210 + 2 * 24 = 678 units. The panel adds 120 but is at least 900 wide,
    // so it stays at 900 here; five days give 1146 and a panel of 1266.
    const float rowWidth = static_cast<float>(slots) * slotWidth + static_cast<float>(slots - 1) * gap;
    GameObject* panel = theme::MakePanel(root, "DailyBonusPanel", Vector2(0.f, -20.f),
                                         Vector2(std::max(rowWidth + 120.f, 900.f), 720.f));
    ui::MakeText(panel, "DailyBonusTitle", "DAILY BONUS", Vector2(0.f, 280.f), Vector2(900.f, 110.f),
                 theme::kTitleFontSize, theme::kGold);
    ui::MakeText(panel, "DailyBonusHint", "Come back every day for bigger rewards", Vector2(0.f, 200.f),
                 Vector2(1200.f, 60.f), theme::kBodyFontSize, theme::kTextDim);
    for (std::size_t i = 0; i < slots; ++i) {
        // Centres the row on the panel: with three days the slots stand at x = -234, 0 and 234.
        const float x = -rowWidth * 0.5f + slotWidth * 0.5f + static_cast<float>(i) * (slotWidth + gap);
        engine::Image* slot = ui::MakeImage(panel, Indexed("DaySlot", i), Vector2(x, 10.f), Vector2(slotWidth, 290.f),
                                            engine::Colors::white, kSlotSprite);
        GameObject* s = slot->gameObject();
        ui::MakeText(s, "DayLabel", "DAY " + std::to_string(i + 1), Vector2(0.f, 105.f), Vector2(200.f, 60.f),
                     theme::kBodyFontSize, theme::kTextLight);
        // Coin and mark take no presses; they are there to be looked at, and the collect button is
        // a separate object.
        auto* coin = ui::MakeImage(s, Indexed("CoinsImg", i), Vector2(0.f, 10.f), Vector2(96.f, 96.f),
                                   engine::Colors::white, names::kCoin);
        coin->raycastTarget = false;
        daily->CoinsImg.emplace_back(coin);
        auto* amount =
            ui::MakeText(s, Indexed("Text_Bonus", i), std::to_string(daily->Rewards1[i]), Vector2(0.f, -85.f),
                         Vector2(200.f, 70.f), theme::kHeadingFontSize - 8, theme::kTextLight);
        amount->fontStyle = engine::FontStyle::Bold;
        daily->Text_Bonus.emplace_back(amount);
        auto* mark = ui::MakeImage(s, Indexed("DayBonusImage", i), Vector2(80.f, 120.f), Vector2(64.f, 64.f),
                                   engine::Colors::white, kNoMarkSprite);
        mark->raycastTarget = false;
        daily->DayBonusImage.emplace_back(mark);
        // The banner is 50 high and centred 170 below the slot's middle, so it hangs directly
        // under the slot's lower edge at -145. It starts hidden.
        auto* banner = ui::MakeImage(s, Indexed("TomorrowBanner", i), Vector2(0.f, -170.f), Vector2(200.f, 50.f),
                                     theme::kSecondary, names::kButton);
        ui::MakeText(banner->gameObject(), "Text", "TOMORROW", Vector2(0.f), Vector2(200.f, 50.f), 30,
                     theme::kTextLight);
        banner->gameObject()->SetActive(false);
        daily->TomorrowBanner.emplace_back(banner->gameObject());
        // The button belongs to the panel, not to the slot, and only shares the slot's x. Hiding
        // or scaling a slot would leave its button as it is.
        engine::Button* collect = theme::MakePageButton(panel, Indexed("BtnCollect", i), "COLLECT", Vector2(x, -250.f),
                                                        Vector2(slotWidth, 96.f), theme::kGo);
        // Each day's button makes the same call without an index, so the controller has to know by
        // itself which day is being collected.
        OnClick(collect, daily, [](DailyBonusController& d) { d.CollecctBonus(); });
        daily->BtnCollect.emplace_back(collect);
    }

    // The confirmation hangs below the panel's root with a dimmer of its own. It covers the slots
    // while it is open, and it cannot be seen while the root is hidden.
    GameObject* claimed = ui::MakeFill(root, "DailyRewardCaimedBonus");
    Dim(claimed);
    GameObject* claimedPanel = theme::MakePanel(claimed, "ClaimedPanel", Vector2(0.f), Vector2(820.f, 480.f));
    ui::MakeText(claimedPanel, "ClaimedTitle", "REWARD CLAIMED!", Vector2(0.f, 160.f), Vector2(760.f, 100.f),
                 theme::kHeadingFontSize, theme::kGold);
    ui::MakeImage(claimedPanel, "CoinIcon", Vector2(-110.f, 20.f), Vector2(110.f, 110.f), engine::Colors::white,
                  names::kCoin)
        ->raycastTarget = false;
    // "0" is only the starting text; the controller keeps the label so that it can write the
    // amount.
    daily->DailyRewardClaimedText = ui::MakeText(claimedPanel, "DailyRewardClaimedText", "0", Vector2(60.f, 20.f),
                                                 Vector2(260.f, 110.f), theme::kTitleFontSize, theme::kGold);
    OnClick(theme::MakePageButton(claimedPanel, "DR_ClaimedBtnClicked", "OKAY", Vector2(0.f, -150.f),
                                  Vector2(360.f, 110.f), theme::kGo),
            daily, [](DailyBonusController& d) { d.DR_ClaimedBtnClicked(); });
    claimed->SetActive(false);
    daily->DailyRewardCaimedBonus = claimed;

    // The root is hidden in two ways, by zero scale and by being inactive, so showing it takes
    // both activation and scaling up.
    root->transform()->SetLocalScale(engine::Vector3(0.f, 0.f, 1.f));
    root->SetActive(false);
    daily->DailyBonusObj = root;
    // The controller wakes with the collect buttons already in place.
    for (auto& button : daily->BtnCollect)
        button->gameObject()->SetActive(false);
    return canvas;
}

// Puts picture, button and SpecialEvent on one object. The component gets the key under which its
// time is kept and the wait in milliseconds; the default of 5000 is five seconds.
GameObject* BuildChestButton(GameObject* parent, Vector2 position) {
    art::RegisterArtSprites();
    engine::Image* plate =
        ui::MakeImage(parent, "chestButton", position, Vector2(220.f, 220.f), theme::kPrimary, names::kButtonRound);
    GameObject* go = plate->gameObject();
    // The countdown is the first text among the chest's children.
    ui::MakeText(go, "chestTimer", "", Vector2(0.f, -150.f), Vector2(320.f, 60.f), theme::kBodyFontSize,
                 theme::kTextLight);
    auto* icon =
        ui::MakeImage(go, "Icon", Vector2(0.f, 10.f), Vector2(130.f, 130.f), engine::Colors::white, names::kIconGift);
    icon->raycastTarget = false;
    auto* button = ui::AddClickingButton(go);
    auto* chest = go->AddComponent<SpecialEvent>();
    chest->myTimerPref = DesignValue<std::string>(kFile, "chest/key", "menuChestTime");
    chest->msToWait = DesignValue<float>(kFile, "chest/msToWait", 5000.f);
    chest->interactableBtn = SpriteNamed(names::kButtonRound);
    // Read once and captured by value, so the button pays the amount that was in force when it was
    // built.
    const int coins = DesignValue<int>(kFile, "chest/coins", 100);
    // A press on the ready chest pays its coins and starts the wait again.
    OnClick(button, chest, [coins](SpecialEvent& c) {
        // The payment is a static call and does not depend on a hub; only the message needs one,
        // and it is skipped when there is none. ChestClick comes last.
        VARNConfigs::AddCoinsInPages(coins);
        if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->ShowToast(CoinsAddedToast(coins));
        c.ChestClick();
    });
    return go;
}

// The popup holds two panels in the same place: the offer, which is active, and the confirmation,
// which is hidden. WelcomeBonus gets references to both, and the hub gets the root.
GameObject* BuildWelcomeBonusPopup(VARNConfigs& hub, GameObject* canvas) {
    art::RegisterArtSprites();
    // The amount is stored in the hub first and both texts are made from that field, so the number
    // shown is the number the hub holds.
    hub.WelcomeBonus = DesignValue<std::int32_t>(kFile, "welcomeBonus/coins", 500);
    GameObject* popup = ui::MakeFill(canvas, "welcomeBonusPopup");
    Dim(popup);
    auto* welcome = popup->AddComponent<WelcomeBonus>();
    const std::string amount = std::to_string(hub.WelcomeBonus);

    GameObject* offer = theme::MakePanel(popup, "oldPopup", Vector2(0.f), Vector2(1000.f, 620.f));
    ui::MakeText(offer, "WelcomeTitle", "WELCOME, DRIVER!", Vector2(0.f, 220.f), Vector2(900.f, 110.f),
                 theme::kTitleFontSize, theme::kGold);
    ui::MakeText(offer, "WelcomeText", "A gift to start your garage", Vector2(0.f, 120.f), Vector2(900.f, 70.f),
                 theme::kBodyFontSize, theme::kTextLight);
    ui::MakeImage(offer, "CoinIcon", Vector2(-130.f, 0.f), Vector2(130.f, 130.f), engine::Colors::white, names::kCoin)
        ->raycastTarget = false;
    ui::MakeText(offer, "WelcomeAmount", amount, Vector2(70.f, 0.f), Vector2(300.f, 130.f), theme::kTitleFontSize,
                 theme::kGold);
    OnClick(theme::MakePageButton(offer, "TakeBounusBtn", "TAKE BONUS", Vector2(0.f, -200.f), Vector2(480.f, 130.f),
                                  theme::kGo, names::kIconGift),
            welcome, [](WelcomeBonus& w) { w.TakeBounusBtn(); });

    GameObject* claimed = theme::MakePanel(popup, "ClaimedPopup", Vector2(0.f), Vector2(1000.f, 620.f));
    ui::MakeText(claimed, "ClaimedTitle", "BONUS CLAIMED!", Vector2(0.f, 200.f), Vector2(900.f, 110.f),
                 theme::kTitleFontSize, theme::kGold);
    ui::MakeText(claimed, "ClaimedText", "+" + amount + " coins are waiting in your garage", Vector2(0.f, 40.f),
                 Vector2(900.f, 80.f), theme::kBodyFontSize, theme::kTextLight);
    OnClick(theme::MakePageButton(claimed, "OkayBtn", "OKAY", Vector2(0.f, -180.f), Vector2(400.f, 130.f), theme::kGo),
            welcome, [](WelcomeBonus& w) { w.OkayBtn(); });
    claimed->SetActive(false);

    welcome->oldPopup = offer;
    welcome->ClaimedPopup = claimed;
    popup->SetActive(false);
    hub.welcomeBonusPopup = popup;
    return popup;
}

// Four offers share one layout and one handler. The amounts, the links and the table of offers use
// the same order, so an offer moved in one must be moved in the others and in the assignments
// after the loop.
GameObject* BuildSocialRewardsPopup(VARNConfigs& hub, GameObject* canvas) {
    art::RegisterArtSprites();
    GameObject* popup = ui::MakeFill(canvas, "RewardsPopup");
    Dim(popup);
    auto* rewards = popup->AddComponent<RewardPopup>();
    const auto amounts = DesignInts(kFile, "social/amounts", {100, 100, 100, 100});
    const auto links = DesignStrings(kFile, "social/links", {});
    // Stops at the shorter of the two lists: with two amounts in the file, the last two offers
    // keep the component's own values, and extra amounts are ignored.
    for (std::size_t i = 0; i < rewards->SocialAmounts.size() && i < amounts.size(); ++i)
        rewards->SocialAmounts[i] = amounts[i];
    // A link missing from the list becomes an empty string, so a short list never reads past its
    // end.
    auto link = [&links](std::size_t i) { return i < links.size() ? links[i] : std::string(); };
    rewards->FBPageLink = link(0);
    rewards->YoutubeChannelLink = link(1);
    rewards->InstaPageLink = link(2);
    rewards->twitterPageLink = link(3);

    GameObject* panel = theme::MakePanel(popup, "RewardsPanel", Vector2(0.f), Vector2(1240.f, 760.f));
    ui::MakeText(panel, "RewardsTitle", "FREE COINS", Vector2(0.f, 290.f), Vector2(900.f, 110.f), theme::kTitleFontSize,
                 theme::kGold);
    ui::MakeText(panel, "RewardsHint", "Follow Hero Drive and the coins are yours", Vector2(0.f, 200.f),
                 Vector2(1100.f, 60.f), theme::kBodyFontSize, theme::kTextDim);
    // `button` and `text` are object names, and `label` is the caption the player sees.
    struct Offer {
        const char* button;
        const char* label;
        const char* text;
        Color color;
        Vector2 position;
    };
    const std::array<Offer, 4> offers{
        {{"FbLike", "LIKE", "FbLikeText", {0.23f, 0.35f, 0.6f, 1.f}, {-290.f, 40.f}},
         {"Subscribe", "SUBSCRIBE", "SubscribeText", {0.8f, 0.15f, 0.15f, 1.f}, {290.f, 40.f}},
         {"Instagram", "FOLLOW", "instagramText", {0.75f, 0.25f, 0.55f, 1.f}, {-290.f, -160.f}},
         {"Twitter", "FOLLOW", "twitterText", {0.15f, 0.6f, 0.9f, 1.f}, {290.f, -160.f}}}};
    std::array<GameObject*, 4> buttons{};
    std::array<GameObject*, 4> texts{};
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Offer& o = offers[i];
        engine::Button* b = theme::MakePageButton(panel, o.button, o.label, o.position, Vector2(520.f, 150.f), o.color);
        // The caption gives up the right part of the button: at x = -90 and 300 wide it ends at
        // 60, before the coin, which starts at 75. The amount follows to the right of the coin.
        auto* label = b->gameObject()->transform()->Find("Text")->gameObject()->GetComponent<engine::RectTransform>();
        label->anchoredPosition.x = -90.f;
        label->sizeDelta.x = 300.f;
        ui::MakeImage(b->gameObject(), "CoinIcon", Vector2(110.f, 0.f), Vector2(70.f, 70.f), engine::Colors::white,
                      names::kCoin)
            ->raycastTarget = false;
        texts[i] = ui::MakeText(b->gameObject(), o.text, "0", Vector2(200.f, 0.f), Vector2(130.f, 90.f),
                                theme::kButtonFontSize, theme::kGold, engine::TextAnchor::MiddleLeft)
                       ->gameObject();
        // The listener passes on a name, and the one handler OnButtonClicked tells the buttons
        // apart by it. The names in the table are therefore part of the behaviour, and changing
        // one means changing the handler too.
        b->AddNamedListener([ref = engine::Ref<RewardPopup>(rewards)](const std::string& name) {
            if (RewardPopup* r = ref.get()) r->OnButtonClicked(name);
        });
        buttons[i] = b->gameObject();
        rewards->AllBottomBtns.emplace_back(b->gameObject());
    }
    // The indices follow the rows of `offers`; reordering that table without changing these lines
    // would tie buttons and amounts to the wrong fields.
    rewards->fbLikeBtn = buttons[0];
    rewards->subscribeBtn = buttons[1];
    rewards->instagramBtn = buttons[2];
    rewards->twitterBtn = buttons[3];
    rewards->FbLikeText = texts[0];
    rewards->SubscribeText = texts[1];
    rewards->instagramText = texts[2];
    rewards->twitterText = texts[3];
    engine::Button* close =
        theme::MakePageButton(panel, "CloseBtn", "X", Vector2(570.f, 330.f), Vector2(110.f, 110.f), theme::kStop);
    close->gameObject()->GetComponent<engine::Image>()->sprite.name = names::kButtonRound;
    // The cross uses the same handler as the offers, so closing is one more name that
    // OnButtonClicked has to recognise.
    close->AddNamedListener([ref = engine::Ref<RewardPopup>(rewards)](const std::string& name) {
        if (RewardPopup* r = ref.get()) r->OnButtonClicked(name);
    });
    // The popup hangs below the caller's canvas and stays hidden; the hub only receives a
    // reference for showing it.
    popup->SetActive(false);
    hub.RewardsPopup = popup;
    return popup;
}

} // namespace game
