#pragma once
// The pages of the rewards: the daily bonus panel of level selection, the menu's timed chest,
// and the hub's welcome gift and social rewards popups. Amounts and waits come from
// assets/rewards.json.
#include "engine/math/math_types.h"

namespace engine {
class GameObject;
}

namespace game {

class VARNConfigs;

// The daily bonus: its own canvas above the page, with the controller and the (hidden) panel.
engine::GameObject* BuildDailyBonusPanel();
// The timed chest button ("chestButton" with its "chestTimer") on `parent` at `position`.
engine::GameObject* BuildChestButton(engine::GameObject* parent, engine::Vector2 position);
// The welcome gift popup on the hub's canvas (hidden), set as the hub's welcomeBonusPopup, with
// the hub's welcome amount.
engine::GameObject* BuildWelcomeBonusPopup(VARNConfigs& hub, engine::GameObject* canvas);
// The social rewards popup on the hub's canvas (hidden), set as the hub's RewardsPopup.
engine::GameObject* BuildSocialRewardsPopup(VARNConfigs& hub, engine::GameObject* canvas);

} // namespace game
