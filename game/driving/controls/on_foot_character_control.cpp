/*
 * Dresses the walking hero at wake-up and turns vehicle triggers into the chosen vehicle. Both
 * choices are shared with the garage: the character index is read from it, and the vehicle slot is
 * written back to it. A trigger whose name does not parse leaves the vehicle choice unchanged.
 */
#include "game/driving/controls/on_foot_character_control.h"

#include "engine/physics/collider.h"
#include "game/garage/character_manager.h"
#include "game/garage/upgrade_manager.h"

namespace game {

engine::AppStatic<engine::Ref<OnFootCharacterControl>> OnFootCharacterControl::instance;

namespace {
constexpr std::string_view kCarTriggerPrefix = "CarCollider_";
constexpr int kOnFootVehicles = 15;
} // namespace

void OnFootCharacterControl::Awake() {
    instance = engine::Ref<OnFootCharacterControl>(this);
    EnableCharacterAndAvatar();
}

void OnFootCharacterControl::EnableCharacterAndAvatar() {
    myAnimator = gameObject()->GetComponent<engine::Animator>();
    const int index = CharacterManager::characterIndex;
    // This check must come before the cast, which would turn -1 into a huge index.
    if (index < 0) return;
    const auto slot = static_cast<std::size_t>(index);
    if (slot < superheroModels.size())
        if (engine::GameObject* model = superheroModels[slot].get()) model->SetActive(true);
    if (slot < superheroAvatar.size())
        if (engine::Animator* animator = myAnimator.get()) animator->avatar = superheroAvatar[slot];
}

std::optional<int> OnFootCharacterControl::VehicleSlotOf(std::string_view triggerName) {
    if (!triggerName.starts_with(kCarTriggerPrefix)) return std::nullopt;
    const std::string_view digits = triggerName.substr(kCarTriggerPrefix.size());
    // Only the plain decimal form names a vehicle: no sign, no leading zero, at most two digits.
    if (digits.empty() || digits.size() > 2 || digits.front() == '0') return std::nullopt;
    // "12" builds 1, then 1 * 10 + 2 = 12, and comes back as slot 11; "16" is refused by the range
    // check.
    int n = 0;
    for (char ch : digits) {
        if (ch < '0' || ch > '9') return std::nullopt;
        n = n * 10 + (ch - '0');
    }
    if (n < 1 || n > kOnFootVehicles) return std::nullopt;
    return n - 1;
}

void OnFootCharacterControl::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* entered = other.gameObject();
    // Stored before the check, so a collider without an object clears the last trigger.
    CarTriggerObj = entered;
    if (!entered) return;
    if (const std::optional<int> slot = VehicleSlotOf(entered->name)) UpgradeManager::carIndex = *slot;
}

} // namespace game
