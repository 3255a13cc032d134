/*
 * Counts down the rewarded videos of one slot and opens its vehicle when none are left. OnEnable
 * copies the slot and the stored digits into members, and WatchVideoSuccessEvent works from those
 * copies, then stores the new digits and refreshes its copy.
 */
#include "game/garage/watch_video_to_unlock.h"

#include "engine/store/prefs.h"
#include "game/garage/upgrade_manager.h"
#include "game/garage/video_count_string.h"
#include "game/state/game_enums.h"
#include "game/state/unlock_string.h"

namespace game {

engine::AppStatic<engine::Ref<WatchVideoToUnlock>> WatchVideoToUnlock::instance;

using engine::Prefs;

void WatchVideoToUnlock::OnEnable() {
    instance = engine::Ref<WatchVideoToUnlock>(this);
    if (!Prefs::HasKey(VideoCountString::kKey)) Prefs::SetString(VideoCountString::kKey, VideoCountString::kDefault);
    videoIndex = UpgradeManager::carIndex;
    UpgradeWatchVideoCount = Prefs::GetString(VideoCountString::kKey, VideoCountString::kDefault);
    videosCount = VideoCountString::Digit(UpgradeWatchVideoCount, videoIndex);
    ShowCount(videosCount);
}

void WatchVideoToUnlock::WatchVideoSuccessEvent() {
    const int needed = VideoCountString::Digit(UpgradeWatchVideoCount, videoIndex);
    // A slot already at 0 stops here, so the count never reaches -1 and the unlock is not written
    // again.
    if (needed == 0) {
        ShowCount(0);
        return;
    }
    const int left = needed - 1;
    const std::string counts = VideoCountString::WithDigit(UpgradeWatchVideoCount, videoIndex, left);
    if (left == 0) {
        UpgradeManager* page = UpgradeManager::Instance->get();
        const std::string unlocks = page ? page->vehicleBoughtString : GameEnums::VehiclesUnlocked();
        // The unlock must be stored before CarUnlockCheck runs, because that check reads the
        // unlock string again to choose the buttons.
        GameEnums::SetVehiclesUnlocked(UnlockString::Open(unlocks, videoIndex));
        // Hides this button and shows select for the vehicle on show.
        if (page) page->CarUnlockCheck(0);
    }
    Prefs::SetString(VideoCountString::kKey, counts);
    // The copy has to follow the stored string, since the next reward starts from it: 3 becomes 2,
    // then 1, then 0.
    UpgradeWatchVideoCount = Prefs::GetString(VideoCountString::kKey, VideoCountString::kDefault);
    videosCount = left;
    ShowCount(left);
}

void WatchVideoToUnlock::ShowCount(int count) {
    if (auto* text = videosCountText.get()) text->text = std::to_string(count);
}

} // namespace game
