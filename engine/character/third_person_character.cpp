/*
 * Walks a character from scripted, keyboard and gamepad input, relative to a camera if one is set
 * and otherwise to its own facing. Start makes sure there is a body and a capsule. Each Update
 * merges the inputs, turns the object, probes for ground, then moves it through the body's
 * velocity or, without a dynamic body, through its Transform. The resulting speed, turn and ground
 * state go to the animator through FeedAnimator, which OnDisable also uses to bring the pose to
 * rest.
 */
#include "engine/character/third_person_character.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Degrees around the vertical axis, measured from +Z towards +X: (0, 0, 1) gives 0 and (1, 0, 0)
// gives 90.
float HeadingOf(const Vector3& f) { return std::atan2(f.x, f.z) * Mathf::Rad2Deg; }
} // namespace

Animator* ThirdPersonCharacter::animator() const { return animator_.get(); }

Rigidbody* ThirdPersonCharacter::rigidbody() const { return body_.get(); }

void ThirdPersonCharacter::Awake() { animator_ = gameObject()->GetComponentInChildren<Animator>(true); }

void ThirdPersonCharacter::Start() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    // A body that is already there keeps its own mass; only one added here gets 70.
    if (!rb) {
        rb = gameObject()->AddComponent<Rigidbody>();
        rb->mass = 70.f;
    }
    rb->freezeRotation = true; // the walk turns the body, contacts never tip it over
    body_ = rb;
    if (!GetComponent<CapsuleCollider>()) {
        auto* capsule = gameObject()->AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = height;
        capsule->center = Vector3(0.f, height * 0.5f, 0.f); // the object's origin is at the feet
    }
}

void ThirdPersonCharacter::Update() {
    Rigidbody* rb = body_.get();
    if (!animator_) animator_ = gameObject()->GetComponentInChildren<Animator>(true); // a model swapped in later
    Vector2 in = moveInput;
    bool running = run;
    if (useDeviceInput) {
        if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::W)) in.y += 1.f;
        if (Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::S)) in.y -= 1.f;
        if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) in.x += 1.f;
        if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) in.x -= 1.f;
        if (Input::GetKey(KeyCode::LeftShift)) running = true;
        if (Input::gamepadConnected()) {
            in.x += Input::GetAxis(GamepadAxis::LeftX);
            in.y += Input::GetAxis(GamepadAxis::LeftY);
        }
    }
    // Sources add up before this clamp: W plus a stick at 0.8 gives 1.8 and becomes 1, while W and
    // S together cancel out.
    in.x = Mathf::Clamp(in.x, -1.f, 1.f);
    in.y = Mathf::Clamp(in.y, -1.f, 1.f);

    const float dt = Time::deltaTime();
    Transform* self = transform();
    const float heading = HeadingOf(self->forward());
    float turn = 0.f;
    float forward = 0.f; // signed share of the chosen speed along the facing
    if (const Transform* cam = cameraTransform.get()) {
        // Camera-relative: the input is a direction on the ground; face it, then walk.
        Vector3 f = cam->forward();
        f.y = 0.f;
        Vector3 r = cam->right();
        r.y = 0.f;
        // The camera's axes are flattened so that its pitch does not slow the walk. One looking
        // straight down has no forward on the ground, so world +Z stands in for it.
        const Vector3 want = (glm::length(f) > 1e-4f ? glm::normalize(f) : Vector3(0.f, 0.f, 1.f)) * in.y +
                             (glm::length(r) > 1e-4f ? glm::normalize(r) : Vector3(1.f, 0.f, 0.f)) * in.x;
        // Forward and right together give a length of about 1.41; the cap keeps diagonals from
        // being faster.
        const float amount = std::min(glm::length(want), 1.f);
        if (amount > 1e-3f) {
            const float delta = Mathf::DeltaAngle(heading, HeadingOf(want));
            // In this branch `turn` only feeds the animator: 45 degrees off gives 0.5, and 90 or
            // more gives full turn. The actual rotation is the step below, at up to twice
            // turnSpeed; with turnSpeed 120 and dt 0.02 that is 4.8 degrees.
            turn = Mathf::Clamp(delta / 90.f, -1.f, 1.f);
            const float step = Mathf::Clamp(delta, -turnSpeed * 2.f * dt, turnSpeed * 2.f * dt);
            self->SetRotation(EulerToQuaternion(Vector3(0.f, heading + step, 0.f)));
            // The angle from before this frame's step counts: 60 degrees off walks at half speed,
            // 90 or more turns on the spot.
            forward = amount * std::max(0.f, std::cos(delta * Mathf::Deg2Rad)); // no walking off sideways
        }
    } else {
        // Without a camera, sideways input turns the character and a negative forward walks it
        // backwards.
        turn = in.x;
        forward = in.y;
        if (std::abs(turn) > 1e-3f)
            self->SetRotation(EulerToQuaternion(Vector3(0.f, heading + turn * turnSpeed * dt, 0.f)));
    }

    // Standing: a short ray down from just above the feet, past this body.
    RaycastHit ground;
    const Vector3 feet = self->position();
    // The ray starts 0.1 above the feet and is 0.1 longer than groundCheck, so it reaches exactly
    // groundCheck below them.
    grounded_ = PhysicsWorld::Get().Raycast(feet + Vector3(0.f, 0.1f, 0.f), Vector3(0.f, -1.f, 0.f), 0.1f + groundCheck,
                                            LayerMaskOf(), false, rb, ground);
    const float top = running ? runSpeed : walkSpeed;
    const float wanted = forward * top * (forward < 0.f ? backSpeedShare : 1.f);
    if (rb && !rb->isKinematic()) {
        const Vector3 v = rb->velocity();
        const Vector3 flat(v.x, 0.f, v.z);
        // The facing is read after the turn above, so the walk follows the new heading.
        const Vector3 target = self->forward() * wanted;
        Vector3 next = flat;
        if (grounded_) {
            // Ease towards the wanted ground velocity; in the air the walk has no grip.
            const Vector3 change = target - flat;
            const float most = acceleration * dt;
            // With acceleration 20 and dt 0.02 the velocity changes by at most 0.4 a frame; a
            // smaller gap is closed exactly, so it never overshoots.
            next = glm::length(change) > most ? flat + glm::normalize(change) * most : target;
        }
        // The vertical part is passed on unchanged, which leaves falling to the physics.
        rb->SetVelocity(Vector3(next.x, v.y, next.z));
        groundSpeed_ = glm::length(next);
    } else {
        // A kinematic or bodiless character is moved by its Transform.
        self->SetPosition(self->position() + self->forward() * wanted * dt);
        groundSpeed_ = std::abs(wanted);
    }
    // The animator's forward value is the speed reached as a share of runSpeed, so it is never
    // negative, even when backing up. A runSpeed of 0 gives 0 rather than a division by zero.
    FeedAnimator(runSpeed > 0.f ? Mathf::Clamp01(groundSpeed_ / runSpeed) : 0.f, turn);
}

std::uint32_t ThirdPersonCharacter::LayerMaskOf() const { return PhysicsWorld::Get().LayerMask(gameObject()->layer); }

void ThirdPersonCharacter::OnDisable() {
    // Stops the walk but keeps the vertical speed, so a character disabled in mid-air goes on
    // falling.
    if (Rigidbody* rb = body_.get(); rb && !rb->isKinematic()) {
        const Vector3 v = rb->velocity();
        rb->SetVelocity(Vector3(0.f, v.y, 0.f));
    }
    groundSpeed_ = 0.f;
    FeedAnimator(0.f, 0.f);
}

void ThirdPersonCharacter::FeedAnimator(float forward, float turn) {
    Animator* a = animator_.get();
    if (!a) return;
    a->SetFloat("Forward", forward);
    a->SetFloat("Turn", turn);
    // Unlike "Forward", this is the plain ground speed, not a share, so callers must update
    // groundSpeed_ first.
    a->SetFloat("Speed", groundSpeed_);
    a->SetBool("OnGround", grounded_);
}

} // namespace engine
