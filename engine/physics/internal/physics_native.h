#pragma once
// The Bullet side of the physics components. Internal to engine/physics: only its .cpp files
// include this (Bullet is a private dependency of the engine library).
#include "engine/math/math_types.h"
#include "engine/physics/internal/local_pose_chain.h"
#include "engine/physics/internal/pose_in_parent.h"
#include "engine/physics/internal/ray_grid.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class WheelCollider;
struct BodyNative;

enum class Motion : std::uint8_t { Static, Kinematic, Dynamic };

// Stored in each Bullet object's user pointer: what the pair filter and the ray filter need.
struct ObjectTag {
    struct ColliderNative* collider = nullptr; // single-shape objects (statics, triggers on a body)
    BodyNative* body = nullptr;                // the body the object belongs to, if any
    int layer = 0;
    bool trigger = false;
    Motion motion = Motion::Static;
};

struct ColliderNative {
    Collider* owner = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // own object (static, or a trigger riding on a body)
    ObjectTag tag;
    BodyNative* body = nullptr; // the body it moves with
    int childIndex = -1;        // its place in the body's compound (solid colliders on a body)
    bool inWorld = false;
    // What the Bullet side was built from, to notice changes.
    bool builtTrigger = false;
    int builtLayer = 0;
    Vector3 builtCenter{0.f};
    Vector4 builtDims{0.f};
    Vector3 lastPosition{0.f};
    Quaternion lastRotation{1.f, 0.f, 0.f, 0.f};
    LocalPoseChain lastLocalPoses; // the hierarchy's local poses when lastPosition was taken
};

struct BodyNative {
    Rigidbody* owner = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderNative*> solids;   // the compound's children, in order
    std::vector<ColliderNative*> triggers; // trigger colliders riding on the body
    std::vector<WheelCollider*> wheels;
    ObjectTag tag;
    bool inWorld = false;
    bool dirty = false;
    bool builtKinematic = false;
    float builtMass = 0.f;
    bool builtGravity = true;
    bool builtFreeze = false;
    Vector3 com{0.f};          // centre of mass in the object's frame, as built
    Vector3 lastPosition{0.f}; // the Transform's pose as physics last left or saw it
    Quaternion lastRotation{1.f, 0.f, 0.f, 0.f};
    // Interpolation: the object's pose at the start and at the end of the last step.
    Vector3 previousPosition{0.f};
    Quaternion previousRotation{1.f, 0.f, 0.f, 0.f};
    Vector3 stepPosition{0.f};
    Quaternion stepRotation{1.f, 0.f, 0.f, 0.f};
    ParentPose parentPose; // its Transform's parent, for reading and setting its world pose
    bool stepped = false;  // it has been through a step since it was last built
    bool shown = false;    // its Transform holds a blended pose, not the step pose
};

struct PhysicsNative {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    RayGrid rayGrid; // the broadphase boxes on a grid, for short rays
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

inline ObjectTag* TagOf(const btCollisionObject* o) { return static_cast<ObjectTag*>(o->getUserPointer()); }

} // namespace engine
