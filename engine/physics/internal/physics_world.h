#pragma once
// PhysicsWorld: the engine's physics service over Bullet. Each fixed step it pushes poses that
// code changed into Bullet, runs the wheels, steps Bullet once, writes dynamic bodies back into
// their Transforms and records which contacts began; after the fixed steps of a frame it shows
// interpolated bodies between their last two step poses, then calls OnTriggerEnter /
// OnCollisionEnter on the components involved. Same inputs give the same state.
#include "engine/core/internal/subsystem.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"
#include "engine/physics/collision.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
struct BodyNative;
struct ColliderNative;
struct GroundRayMemo;
class MountFrame;
struct PhysicsNative;

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The running engine's physics world, created on first use.
    static PhysicsWorld& Get();
    // The running engine's physics world if it exists (unregistering during shutdown).
    static PhysicsWorld* Find();

    // One fixed step of `dt` seconds.
    void OnFixedStep(float dt) override;
    // Delivers the contacts that began during this frame's steps.
    void OnAfterPhysics() override;

    // How a ray meets boxes and spheres: exactly (fast), or by Bullet's general convex cast (cast
    // on the objects within its reach, or on every object the broadphase names: the slow reference
    // the first is checked against; both give the same hit, bit for bit). The exact ray looks only
    // as far as its nearest hit so far; exactEveryObject is its reference over Bullet's whole walk.
    enum class RayShapes { exact, convexCast, convexCastEveryObject, exactEveryObject };
    // Nearest hit along a ray. hitTriggers false skips triggers; colliders of `ignore` are skipped.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 bool hitTriggers, const Rigidbody* ignore, RaycastHit& hit, RayShapes shapes = RayShapes::exact);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (layerMasks_[Index(a)] >> Index(b)) & 1u; }
    std::uint32_t LayerMask(int layer) const { return layerMasks_[Index(layer)]; }
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);

    // The pose the body had after the last step while its Transform shows a blended one; false
    // when the Transform holds the physics pose (no interpolation, or moved by code since).
    bool StepPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const;

    // A hash of every body's pose and velocity, for determinism checks.
    std::uint64_t StateHash() const;
    // Ray casts made since the world was created (the traffic keeps to a budget per car).
    std::uint64_t raycastCount() const { return raycastCount_; }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t colliderCount() const { return colliders_.size(); }

    // Registration, called by the components' enable and disable hooks.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddWheel(WheelCollider& w);
    void RemoveWheel(WheelCollider& w);
    // The body's structure (kinematic flag, centre of mass) changed: rebuild before the next use.
    void MarkDirty(Rigidbody& rb);
    // Builds the body now if its structure changed, so that its centre of mass can be read.
    void Prepare(const Rigidbody& rb);

private:
    struct PendingContact {
        Ref<Collider> a, b;
        bool trigger = false;
        Vector3 point{0.f};
        Vector3 normal{0.f}; // towards a
        float separation = 0.f;
        Vector3 velocityA{0.f}, velocityB{0.f};
    };
    struct PairEntry {
        std::uint64_t key = 0;
        ColliderNative* a = nullptr;
        ColliderNative* b = nullptr;
        bool trigger = false;
        Vector3 point{0.f};
        Vector3 normal{0.f};
        float separation = 0.f;
    };

    static int Index(int layer) { return layer < 0 ? 0 : (layer > 31 ? 31 : layer); }
    // Raycast, and with `memo` (a wheel's, convex-cast mode) the cast is skipped when its ray and
    // ground are the memo's, the memo's hit taken instead; the memo is kept up to date.
    bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                 bool hitTriggers, const Rigidbody* ignore, RaycastHit& hit, RayShapes shapes, GroundRayMemo* memo);
    // A collider or body was built, rebuilt or let go: shapes kept by the wheels' memos may be gone.
    void ShapesChanged() { ++shapeEpoch_; }
    void Flush();
    void Rebuild(BodyNative& b);
    void RemoveFromWorld(BodyNative& b);
    void AttachCollider(ColliderNative& c);
    void DetachCollider(ColliderNative& c);
    void BuildShape(ColliderNative& c);
    void SyncIn();
    void RunWheels(float dt);
    void StepWheel(WheelCollider& w, BodyNative& b, const MountFrame& frame, float massShare, float dt);
    void ApplyDrag(float dt);
    void WriteBack();
    void RestoreStepPoses();
    void ShowPoses();
    void CollectContacts();
    void ReaddLayer(int a, int b);
    // How far any object may lie outside its box in the broadphase (moved since the box was set).
    float RayStaleBound();
    // Objects were added, removed or moved in Bullet: the rays' grid and stale bound are redone.
    void BroadphaseChanged();
    void Deliver(Collider& self, Collider& other, const PendingContact& e, bool selfIsA);
    Vector3 ComputeCom(BodyNative& b) const;

    std::unique_ptr<PhysicsNative> native_;
    std::vector<std::unique_ptr<BodyNative>> bodies_;        // registration order
    std::vector<std::unique_ptr<ColliderNative>> colliders_; // registration order
    std::vector<WheelCollider*> looseWheels_;                // registered wheels with no body yet
    std::vector<BodyNative*> dirty_;
    std::vector<PairEntry> pairs_;            // this step's touching pairs, reused
    std::vector<std::uint64_t> previousKeys_; // last step's, sorted
    std::vector<std::uint64_t> currentKeys_;
    std::vector<PendingContact> pending_; // entries found in this frame's steps
    std::vector<PendingContact> delivering_;
    std::array<std::uint32_t, 32> layerMasks_{};
    Vector3 gravity_{0.f, -9.81f, 0.f};
    std::uint32_t nextId_ = 1;
    std::uint64_t raycastCount_ = 0;
    float rayStaleBound_ = 0.f;
    bool rayStaleBoundValid_ = false; // cleared whenever Bullet's poses change
    std::uint64_t shapeEpoch_ = 1;    // moved on by ShapesChanged; a memo of epoch 0 holds nothing
};

} // namespace engine
