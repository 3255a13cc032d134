#pragma once
// Low-poly rider characters (the heroes who drive and walk): a body of boxes and spheres in
// their suit colours, head, cape for those who wear one, arms and legs as separate objects so
// a walk can swing them.
#include "engine/core/game_object.h"

namespace game::art {

struct RiderLook {
    engine::Color suit{0.15f, 0.30f, 0.85f, 1.f};
    engine::Color accent{0.85f, 0.10f, 0.10f, 1.f}; // belt, boots, emblem
    engine::Color skin{0.93f, 0.76f, 0.62f, 1.f};
    bool cape = true;
    bool mask = false;
    float height = 1.8f;
};

// Six distinct rider looks for index 0 … 5 (repeats after).
RiderLook RiderLookFor(int index);
inline constexpr int kRiderLookCount = 6;

struct RiderModel {
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> head;
    engine::Ref<engine::Transform> leftArm, rightArm; // pivots at the shoulders
    engine::Ref<engine::Transform> leftLeg, rightLeg; // pivots at the hips
};

// Builds the rider under `root`, feet on y = 0, facing +z.
RiderModel BuildRiderModel(engine::GameObject* root, const RiderLook& look);

} // namespace game::art
