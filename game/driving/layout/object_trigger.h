#pragma once
// ObjectTrigger: a scoring prop. A solid prop (cone, crate, barrel, block) pays once when the
// player's vehicle hits it; a trigger prop pays on every entry; a pedestrian is knocked down
// (its collider, animator and walking stop, and it goes 2 s later) and pays.
#include "engine/core/component.h"

#include <cstdint>

namespace game {

class ObjectTrigger : public engine::Component {
public:
    std::int32_t scoreForThisObj = 10; // design-time points
    bool isCharacter = false;          // design-time: a pedestrian
    bool isFirstTimeHit = false;       // a solid prop has already paid

    // A solid prop pays the first time the vehicle hits it.
    void OnCollisionEnter(engine::Collision& collision) override;
    // A trigger prop pays on every entry; a pedestrian is knocked down first.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Pay();
    void KnockDown(bool stopWalking);
};

} // namespace game
