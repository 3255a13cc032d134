#pragma once
// OnFootCharacterControl: sits on the walking hero of the on-foot scenes. It dresses the walker as
// the chosen character (model and animation avatar), and when the hero walks into a vehicle's
// trigger named "CarCollider_<n>" (n from 1 to 15) that vehicle becomes the chosen one.
#include "engine/anim/animator.h"
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

class OnFootCharacterControl : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<OnFootCharacterControl>> instance;

    std::vector<engine::Ref<engine::GameObject>> superheroModels; // design-time, by characterIndex
    std::vector<engine::Avatar> superheroAvatar;                  // design-time, by characterIndex
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::GameObject> CarTriggerObj; // the last trigger walked into

    // Becomes the instance and dresses the walker.
    void Awake() override;
    // Remembers the trigger; a vehicle's trigger chooses that vehicle.
    void OnTriggerEnter(engine::Collider& other) override;

    // Switches on the chosen character's model and gives the animator its avatar.
    void EnableCharacterAndAvatar();

    // The vehicle slot a trigger name stands for: "CarCollider_1" .. "CarCollider_15" give 0 .. 14.
    static std::optional<int> VehicleSlotOf(std::string_view triggerName);
};

} // namespace game
