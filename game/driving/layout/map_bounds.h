#pragma once
// MapBounds: the space a map's vehicle may be in. A vehicle that leaves it (off the edge of the
// ground and falling, or thrown far away) is put back on the road by `putBack`, which the scene
// builder sets to that mode's reset. Checked once per frame, without allocating.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"

#include <functional>

namespace game {

class MapBounds : public engine::Component {
public:
    engine::Vector3 min{-500.f, -25.f, -500.f}; // design-time, world units: the box the vehicle stays in
    engine::Vector3 max{500.f, 500.f, 500.f};
    engine::Ref<engine::GameObject> vehicle; // the watched vehicle
    std::function<void()> putBack;           // puts `vehicle` back on the road

    // True when `p` lies inside the box (faces included).
    bool Contains(const engine::Vector3& p) const;
    // Grows the box to take in a square ground of `size` centred at `center`, from `floorDepth`
    // below it to `ceiling` above it.
    void Include(const engine::Vector3& center, float size, float floorDepth = 25.f, float ceiling = 500.f);

    // The same for a ground object: its box collider's square footprint at its world position.
    void IncludeGround(engine::GameObject& ground);

    // Puts the vehicle back once each time it goes outside.
    void LateUpdate() override;

    // A put-back for maps without a reset of their own: `car` stands at the pose, at rest.
    static void PlaceAtRest(engine::GameObject& car, const engine::Vector3& position, float yawDegrees);

private:
    bool empty_ = true;    // no ground included yet: Include replaces the default box
    bool outside_ = false; // put back already; waits for the vehicle to be inside again
};

} // namespace game
