/*
 * Decides on request whether a day's bonus is due, then shows, pays and confirms it.
 * CheckDailyBonus works from three stored values: the moment the day count runs from, the last
 * offered day and whether that day was taken. A due check sets BonusAt_Day and schedules
 * ShowBonus, which opens the panel and enables one button; CollecctBonus then pays that same day
 * and stores the new moment. BonusAt_Day and collected_ link these steps, so showing and
 * collecting count on a check having run first.
 */
#include "game/rewards/daily_bonus_controller.h"

#include "engine/core/log.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "game/publisher/varn_configs.h"
#include "game/rewards/daily_bonus_date.h"
#include "game/state/game_enums_manager.h"

#include <limits>

namespace game {

using engine::Prefs;

engine::AppStatic<engine::Ref<DailyBonusController>> DailyBonusController::myScript;

namespace {

void Toast(const std::string& text) {
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->ShowToast(text);
}

// Highest day the counter may reach: far beyond any slot, well clear of overflow.
constexpr std::int64_t kMaxDay = 1'000'000;

} // namespace

std::string DailyRewardToast(std::int32_t amount) {
    return "Congratulations you Got Daily Reward of " + std::to_string(amount) + " Coins!";
}

void DailyBonusController::Awake() {
    myScript = engine::Ref<DailyBonusController>(this);
    // The hub asks for the check through this when the level selection page opens.
    VARNConfigs::dailyBonusCheck = [self = engine::Ref<DailyBonusController>(this)] {
        // The stored callback can outlive this controller; the handle then yields null and the
        // check answers false.
        DailyBonusController* daily = self.get();
        return daily && daily->CheckDailyBonus();
    };
    // Only missing keys get a default, so a restart neither moves the stored moment nor reopens a
    // day already taken.
    if (!Prefs::HasKey(LastDayTime)) Prefs::SetString(LastDayTime, daily_date::ToText(engine::Clock::LocalNow()));
    if (!Prefs::HasKey(BonusTaken)) Prefs::SetString(BonusTaken, "false");
    // All collect buttons start hidden; ShowBonus reveals just the one for the offered day.
    for (auto& button : BtnCollect)
        if (auto* b = button.get()) b->gameObject()->SetActive(false);
}

// Takes 64 bits so that a caller can pass a stored day plus one without overflow. Results stay
// within 1 to 1,000,000: 0 gives 1, and 2,000,000 gives 1,000,000.
std::int32_t DailyBonusController::ClampedDay(std::int64_t day) const {
    // A damaged counter (0, negative, near the 32-bit limit) still offers a real slot.
    if (day < 1) return 1;
    if (day > kMaxDay) return static_cast<std::int32_t>(kMaxDay);
    return static_cast<std::int32_t>(day);
}

bool DailyBonusController::CheckDailyBonus() {
    currentDate = engine::Clock::LocalNow();
    const std::optional<engine::Ticks> stored = daily_date::FromText(Prefs::GetString(LastDayTime, ""));
    if (stored) {
        oldDate = *stored;
    } else {
        // A damaged moment would stop the bonus for good: start the day count again from now.
        engine::Log("daily", "the stored day moment was damaged; counting from now");
        oldDate = currentDate;
        Prefs::SetString(LastDayTime, daily_date::ToText(currentDate));
    }
    Total_Diff_Time = currentDate - oldDate;
    // Counts full 24-hour spans, not calendar dates: 23 hours give 0 and 47 hours give 1. A clock
    // set back gives zero or less, which does not count as a new day.
    Diff_Days = Total_Diff_Time / engine::kTicksPerDay; // whole days, truncated towards zero

    // With no stored counter, day 1 is due at once, without waiting a day from the moment Awake
    // stored.
    if (!Prefs::HasKey(PreviousBonusC)) {
        Prefs::SetInt(PreviousBonusC, 1);
        BonusAt_Day = 1;
        Invoke(&DailyBonusController::ShowBonus, DelayForShowBonus);
        return true;
    }
    const std::int32_t previous = ClampedDay(Prefs::GetInt(PreviousBonusC, 1));
    BonusAt_PreviousDay = previous;
    // Adds one however long the gap was: with day 3 stored, five days away offer day 4.
    // LastDayTime is left alone, since the next wait runs from the collection and not from the
    // offer.
    if (Diff_Days >= 1) {
        BonusAt_Day = ClampedDay(std::int64_t{previous} + 1);
        Prefs::SetInt(PreviousBonusC, BonusAt_Day);
        Prefs::SetString(BonusTaken, "false");
        Invoke(&DailyBonusController::ShowBonus, DelayForShowBonus);
        return true;
    }
    // Less than a day has passed but the offered day was not collected, so the same day is offered
    // again. Once CollecctBonus has stored "true", this branch stays closed until a new day resets
    // the flag.
    if (Prefs::GetString(BonusTaken, "") == "false") {
        BonusAt_Day = previous;
        Prefs::SetInt(PreviousBonusC, previous);
        Prefs::SetString(BonusTaken, "false");
        Invoke(&DailyBonusController::ShowBonus, DelayForShowBonus);
        return true;
    }
    return false;
}

void DailyBonusController::ShowBonus() {
    collected_ = false;
    if (auto* panel = DailyBonusObj.get()) {
        panel->SetActive(true);
        engine::Tween::ScaleTo(panel,
                               {.x = 1.f, .y = 1.f, .time = 0.25f, .delay = 0.f, .easetype = engine::EaseType::linear});
    }
    const auto slots = static_cast<std::int32_t>(BtnCollect.size());
    if (slots == 0) return;
    // Days count from 1 and slots from 0. With seven buttons, day 3 uses slot 2, while day 7 and
    // day 30 both use slot 6.
    const std::int32_t slot = BonusAt_Day < slots ? BonusAt_Day - 1 : slots - 1;
    // From the last slot's day on the last button is shown too, so those days can be collected.
    if (auto* button = BtnCollect[static_cast<std::size_t>(slot)].get()) {
        button->interactable = true;
        button->gameObject()->SetActive(true);
    }
    Set_BonuseText(slot);
}

// Walks the amount texts and checks the length of each other list, so a shorter list merely leaves
// its slots unmarked. With `day` 2, slots 0 and 1 get the taken background, slot 2 the current one
// and slot 3 the tomorrow banner.
void DailyBonusController::Set_BonuseText(std::int32_t day) {
    for (std::size_t i = 0; i < Text_Bonus.size(); ++i) {
        engine::Text* text = Text_Bonus[i].get();
        engine::GameObject* slotObject = text ? text->gameObject()->parentObject() : nullptr;
        engine::Image* background = slotObject ? slotObject->GetComponent<engine::Image>() : nullptr;
        const auto index = static_cast<std::int32_t>(i);
        if (index == day) {
            if (text) text->gameObject()->SetActive(true);
            if (i < CoinsImg.size())
                if (auto* coin = CoinsImg[i].get()) coin->gameObject()->SetActive(true);
            if (background && !BgSprite.empty()) background->sprite = BgSprite[0];
        }
        if (IsTmrwBannerNeed && i < TomorrowBanner.size())
            if (auto* banner = TomorrowBanner[i].get()) banner->SetActive(index == day + 1);
        if (day >= 1 && index <= day - 1 && background) background->sprite = BonusTakenSprite;
        if (text && i < Rewards1.size()) text->text = std::to_string(Rewards1[i]);
    }
}

void DailyBonusController::CollecctBonus() {
    // Two presses in one frame (or a press on a stale panel) pay once.
    if (collected_ || Rewards1.empty()) return;
    collected_ = true;
    Prefs::SetString(BonusTaken, "true");
    // Restarts the day count here, so the next day falls due a full 24 hours after this press.
    Prefs::SetString(LastDayTime, daily_date::ToText(engine::Clock::LocalNow()));
    const auto amounts = static_cast<std::int32_t>(Rewards1.size());
    // The last amount covers its own day and all later ones. With seven amounts, day 3 pays
    // Rewards1[2], while day 7 and day 30 pay Rewards1[6].
    if (BonusAt_Day < amounts) {
        const auto slot = static_cast<std::size_t>(BonusAt_Day - 1);
        collectedAmount_ = Rewards1[slot];
        GameEnumsManager::AddCoins(collectedAmount_);
        if (slot < DayBonusImage.size())
            if (auto* image = DayBonusImage[slot].get()) image->sprite = BonusTakenSprite;
    } else {
        collectedAmount_ = Rewards1.back();
        GameEnumsManager::AddCoins(collectedAmount_);
        Toast(DailyRewardToast(collectedAmount_));
    }
    // The buttons stay visible but dead; ShowBonus enables the right one again.
    for (auto& button : BtnCollect)
        if (auto* b = button.get()) b->interactable = false;
    if (auto* popup = DailyRewardCaimedBonus.get()) popup->SetActive(true);
    if (auto* text = DailyRewardClaimedText.get()) text->text = std::to_string(collectedAmount_);
}

void DailyBonusController::DR_ClaimedBtnClicked() {
    if (auto* panel = DailyBonusObj.get())
        engine::Tween::ScaleTo(panel,
                               {.x = 0.f, .y = 0.f, .time = 0.1f, .delay = 0.f, .easetype = engine::EaseType::linear});
    if (auto* popup = DailyRewardCaimedBonus.get()) popup->SetActive(false);
    Toast(DailyRewardToast(collectedAmount_));
}

} // namespace game
