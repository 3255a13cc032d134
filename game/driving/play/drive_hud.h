#pragma once
// DriveHud: the read-outs a player glances at while driving, beside the controller's own texts —
// the speedometer, the career's checkpoint count ("2/4") and, in free roam, the time left as
// minutes and seconds ("1:29"). The controller keeps writing its timer text as the rules give it
// ("00:89"); this only shows the same countdown in a form players read at a glance.
#include "engine/core/component.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class DriveHud : public engine::Component {
public:
    // Design-time, set by the play scene's builder.
    engine::Ref<engine::Text> speedText;          // whole km/h of the player's vehicle
    engine::Ref<engine::GameObject> checkpointBg; // shown in career drives with checkpoints
    engine::Ref<engine::Text> checkpointText;     // passed / all, e.g. "2/4"
    engine::Ref<engine::Text> timeLeftText;       // free roam: "m:ss"

    // Refreshes the read-outs; a text is written only when its value changed, so a steady frame
    // allocates nothing.
    void LateUpdate() override;

    // "m:ss" for a number of seconds left, never below "0:00".
    static std::string MinutesSeconds(float secondsLeft);

private:
    int shownSpeed_ = -1;
    int shownPassed_ = -1, shownTotal_ = -1;
    int shownSeconds_ = -1;
};

} // namespace game
