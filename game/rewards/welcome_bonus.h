#pragma once
// WelcomeBonus: the first-run gift on the hub's first scene. The offer panel's take button turns
// to the confirmation panel; its okay button pays the hub's welcome amount once per device,
// stores the claim and moves on to the scene after the first one.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <string>

namespace game {

class WelcomeBonus : public engine::Component {
public:
    // Design-time.
    engine::Ref<engine::GameObject> oldPopup;     // the offer panel
    engine::Ref<engine::GameObject> ClaimedPopup; // the confirmation panel

    // The offer panel's button: shows the confirmation.
    void TakeBounusBtn();
    // The confirmation's button: stores the claim, pays, hides the popup and loads the next scene.
    void OkayBtn();
};

// "500 Coins added Successfully." — the toast of a coin grant from a video or the welcome gift.
std::string CoinsAddedToast(int amount);

} // namespace game
