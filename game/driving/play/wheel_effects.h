#pragma once
// WheelEffects: what a vehicle's wheels throw up — puffs of smoke (grey on a road) or dust (tan on
// earth) at the contact of each tyre that slides under the handbrake or slips hard, a burst of
// dust at the wheels when it lands from a jump, and a splash when it runs into water. Sits on the
// vehicle's root next to its Rigidbody (and VehicleController, which names the handbrake wheels);
// the particles come from the scene's shared DriveEffects. An AI car (or one with no controller,
// like the city traffic) is held to the AI budget.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <vector>

namespace engine {
class Rigidbody;
class VehicleController;
class WheelCollider;
struct WheelHit;
} // namespace engine

namespace game {

class DriveEffects;
struct WheelEffectsTuning;

class WheelEffects : public engine::Component {
public:
    // Landings and splashes so far, and puffs each wheel has thrown (in the order of the
    // controller's wheels, else of the wheel colliders below).
    int landings() const { return landings_; }
    int splashes() const { return splashes_; }
    int puffsFrom(std::size_t wheel) const { return wheel < wheels_.size() ? wheels_[wheel].puffs : 0; }
    std::size_t wheelCount() const { return wheels_.size(); }

    // Finds the body, the controller and the wheels.
    void Awake() override;
    // Makes sure the scene has its DriveEffects.
    void Start() override;
    // Smoke from sliding tyres and dust on landing, by the frame's game time (no allocation).
    void Update() override;
    // Splashes when the vehicle enters a trigger that holds water.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    struct Wheel {
        engine::Ref<engine::WheelCollider> collider;
        bool handbrake = false;
        float owed = 0.f; // fractional puffs carried to the next frame
        int puffs = 0;
    };

    bool IsAi() const;
    // How hard wheel `w`, standing on `hit`, slides now at forward `speed`: 0 … 1.
    float Slide(const WheelEffectsTuning& t, const Wheel& w, const engine::WheelHit& hit, float speed) const;
    // A burst of dust at every wheel on the ground.
    void Land(DriveEffects& effects, float fallSpeed, bool ai, const engine::Vector3& velocity);

    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::VehicleController> controller_;
    std::vector<Wheel> wheels_;
    float airSeconds_ = 0.f; // with no wheel on the ground
    float fallSpeed_ = 0.f;  // downward speed in the last frame in the air
    float splashWait_ = 0.f; // seconds before another splash may come
    int landings_ = 0;
    int splashes_ = 0;
};

} // namespace game
