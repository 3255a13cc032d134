#pragma once
// ThirdPersonCharacter: walks a humanoid on foot. The object carries a capsule body (a Rigidbody
// that never tips over and a CapsuleCollider, added at start when missing); each frame it turns and
// walks from its move input and feeds the model's Animator with "Forward" (share of the run
// speed, 0 … 1), "Turn" (-1 … 1), "Speed" (units per second) and "OnGround". The Animator's
// avatar is the slot for the character model's skeleton.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {

class Animator;
class CapsuleCollider;
class Rigidbody;
class Transform;

class ThirdPersonCharacter : public Component {
public:
    // Move input: y walks forward (+) or back (-), x turns right (+) or left (-); each -1 … 1.
    // With a camera set, the input is a direction on the ground seen from that camera instead:
    // the character turns to face it and walks that way.
    Vector2 moveInput{0.f};
    bool useDeviceInput = true; // also read arrows/WASD and the pad's left stick (added to moveInput)
    bool run = false;           // run instead of walking (left shift on a keyboard)

    float walkSpeed = 1.8f; // units per second at full input
    float runSpeed = 4.5f;
    float backSpeedShare = 0.6f; // walking backwards is slower
    float turnSpeed = 180.f;     // degrees per second at full turn input
    float acceleration = 12.f;   // units per second² towards the wanted ground speed
    float height = 1.8f;         // capsule, built at start when the object has none
    float radius = 0.3f;
    float groundCheck = 0.2f; // how far below the feet still counts as standing

    Ref<Transform> cameraTransform; // optional: camera-relative movement

    // True when the last step found ground under the feet.
    bool isGrounded() const { return grounded_; }
    // Horizontal speed of the last step, units per second.
    float groundSpeed() const { return groundSpeed_; }
    // The animator fed with the walk (on this object or below), or nullptr.
    Animator* animator() const;
    // The capsule's body (nullptr before start).
    Rigidbody* rigidbody() const;

    // Finds the animator.
    void Awake() override;
    // Adds the capsule body (from height and radius) when the object has none.
    void Start() override;
    // Reads the input, turns, sets the walking velocity and the animator parameters.
    void Update() override;
    // Stands still: the walk stops and the animator reads a standstill.
    void OnDisable() override;

private:
    std::uint32_t LayerMaskOf() const; // the layers this character stands on
    void FeedAnimator(float forward, float turn);

    Ref<Rigidbody> body_;
    Ref<Animator> animator_;
    bool grounded_ = false;
    float groundSpeed_ = 0.f;
};

} // namespace engine
