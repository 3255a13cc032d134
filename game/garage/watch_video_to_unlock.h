#pragma once
// WatchVideoToUnlock: on the vehicle page's watch-video button. It counts rewarded videos
// watched for the vehicle on show, per slot in the stored video-count string, and unlocks the
// vehicle when its count reaches 0.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>

namespace game {

class WatchVideoToUnlock : public engine::Component {
public:
    // The component whose button became visible last; the rewarded-video dispatcher reaches it here.
    static engine::AppStatic<engine::Ref<WatchVideoToUnlock>> instance;

    std::int32_t videoIndex = 0;        // the slot the button counts for
    std::string UpgradeWatchVideoCount; // copy of the stored video-count string
    std::int32_t videosCount = 0;       // videos still needed for videoIndex
    engine::Ref<engine::Text> videosCountText;

    // Each time the button becomes visible: becomes instance, stores the default counts on the
    // first showing, and shows the count of the vehicle on show.
    void OnEnable() override;
    // One rewarded video was watched to the end: one fewer needed; at 0 the vehicle unlocks.
    void WatchVideoSuccessEvent();

private:
    void ShowCount(int count);
};

} // namespace game
