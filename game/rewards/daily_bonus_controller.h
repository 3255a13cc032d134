#pragma once
// DailyBonusController: the daily bonus of the level selection page. The hub asks it for a check
// each time that page opens; a due bonus shows the panel of day slots with the current day's
// collect button. The day counter rises by one for every check a whole day or more after the
// last collection; missed days neither reset nor skip it.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/device/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DailyBonusController : public engine::Component {
public:
    // The stored keys.
    static constexpr const char* LastDayTime = "LastDayTimeA";
    static constexpr const char* BonusTaken = "BonusTakenB";
    static constexpr const char* PreviousBonusC = "PreviousBonusCC";

    // The controller that woke last.
    static engine::AppStatic<engine::Ref<DailyBonusController>> myScript;

    // Design-time.
    engine::Ref<engine::GameObject> DailyBonusObj;       // the panel, scaled in and out
    float DelayForShowBonus = 0.5f;                      // seconds between a positive check and the panel
    std::vector<engine::Ref<engine::Button>> BtnCollect; // one per day slot, slot 0 = day 1
    std::vector<std::int32_t> Rewards1;                  // coins per day slot
    std::vector<engine::Ref<engine::Text>> Text_Bonus;   // amount per slot; its parent holds the slot's background
    std::vector<engine::Ref<engine::Image>> CoinsImg;    // coin icon per slot
    std::vector<engine::SpriteRef> BgSprite;             // element 0: the current slot's background
    engine::SpriteRef BonusTakenSprite;                  // earlier slots, and the mark of a collected day
    std::vector<engine::Ref<engine::Image>> DayBonusImage;
    bool IsTmrwBannerNeed = true;
    std::vector<engine::Ref<engine::GameObject>> TomorrowBanner;
    engine::Ref<engine::GameObject> DailyRewardCaimedBonus; // the claimed popup
    engine::Ref<engine::Text> DailyRewardClaimedText;

    // Working values.
    std::int32_t BonusAt_Day = 1; // the day now offered, from 1
    std::int32_t BonusAt_PreviousDay = 0;
    std::int64_t Diff_Days = 0;
    engine::Ticks currentDate = 0;
    engine::Ticks oldDate = 0;
    engine::Ticks Total_Diff_Time = 0;

    // Becomes myScript; stores the first moment and the taken flag where missing; hides the
    // collect buttons.
    void Awake() override;

    // Decides whether a bonus is due; true when the panel will be shown.
    bool CheckDailyBonus();
    // Shows the panel with the day now offered.
    void ShowBonus();
    // Fills and marks the slots for day `day` (counted from 0).
    void Set_BonuseText(std::int32_t day);
    // The collect button: pays the day's amount and opens the claimed popup.
    void CollecctBonus();
    // The claimed popup's button: closes the panel and confirms with a toast.
    void DR_ClaimedBtnClicked();

    // The panel's share and double-by-video actions do nothing.
    void BtnAct_Share() {}
    void VideoSuccess2XDailyBonus() {}

    // The amount the last collection paid.
    std::int32_t collectedAmount() const { return collectedAmount_; }

private:
    std::int32_t ClampedDay(std::int64_t day) const;

    bool collected_ = false; // the panel on show has paid its day
    std::int32_t collectedAmount_ = 0;
};

// "Congratulations you Got Daily Reward of 250 Coins!"
std::string DailyRewardToast(std::int32_t amount);

} // namespace game
