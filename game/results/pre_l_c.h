#pragma once
// PreLC: the free-roam result popup of the play scene. Half a second after the play-scene
// controller shows it (time up), it opens the congratulation popup when the drive reached its
// target, else the lose popup; it fixes the score the level-complete page pays and leads there.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace game {

class PreLC : public engine::Component {
public:
    // True from the moment the lose popup opens until the level-complete page has drawn the
    // consolation payout; lives for the whole run.
    static engine::AppStatic<bool> freeRoamLoose;

    // Design-time.
    engine::Ref<engine::GameObject> congratsPopup;
    engine::Ref<engine::GameObject> loosePopup;
    engine::Ref<engine::Text> congratsPriceText; // the drive's target score
    engine::Ref<engine::Text> loosePriceText;    // always "0"

    // Seconds from the popup's first showing to the decision.
    static constexpr float kDecisionDelay = 0.5f;

    // The popup object has become visible for the first time: the decision is due shortly.
    void Awake() override;

    // Compares the drive's score with its target and opens one of the two popups.
    void EnablePopup();
    // Target reached: shows the target and hands the drive's score on.
    void EnableCongratsPopup();
    // Target missed: the next page pays a consolation, the drive itself hands on nothing.
    void EnableLoosePopup();
    // The congratulation popup's button: on to the level-complete page.
    void CollectBtnCicked();
    // The lose popup's button: on to the level-complete page.
    void OkayBtnClicked();
};

} // namespace game
