// Body sync: registering colliders and bodies, building their Bullet side, pushing poses that
// code changed into Bullet before a step, damping and writing poses back after it, and showing
// interpolated bodies between steps.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/internal/pose_in_parent.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

// Packs the collider's own unscaled size fields into one vector, so that BuildShape can store them
// and SyncIn can find a change with a single comparison. A capsule with radius 0.5, height 2 and
// direction 1 gives (0.5, 2, 1, 0).
Vector4 DimsOf(const Collider& c) {
    switch (c.kind()) {
    case Collider::Kind::Box: {
        const Vector3 s = static_cast<const BoxCollider&>(c).size;
        return Vector4(s, 0.f);
    }
    case Collider::Kind::Sphere:
        return Vector4(static_cast<const SphereCollider&>(c).radius, 0.f, 0.f, 0.f);
    case Collider::Kind::Capsule: {
        const auto& k = static_cast<const CapsuleCollider&>(c);
        return Vector4(k.radius, k.height, static_cast<float>(k.direction), 0.f);
    }
    }
    return Vector4(0.f);
}

// World pose of a collider's shape: its object's pose with the centre offset applied.
void ShapePose(const Collider& c, Vector3& position, Quaternion& rotation) {
    const Transform* t = c.transform();
    position = t->TransformPoint(c.center);
    rotation = t->rotation();
}

} // namespace

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    // A collider that already has its native side is left as it is, so adding it twice does not
    // register it twice.
    if (c.native_) return;
    auto owned = std::make_unique<ColliderNative>();
    ColliderNative& n = *owned;
    n.owner = &c;
    n.id = nextId_++;
    n.tag.collider = &n;
    c.native_ = &n;
    // The list owns the native through a pointer, so its address stays put when the list grows;
    // the collider, the tag and the body's lists all keep raw pointers to it.
    colliders_.push_back(std::move(owned));
    AttachCollider(n);
}

// Detaches first and erases last: erasing destroys the native, which the Bullet world or the
// body's lists point to until DetachCollider has taken it out.
void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderNative* n = c.native_;
    if (!n) return;
    DetachCollider(*n);
    c.native_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == n; });
    if (it != colliders_.end()) colliders_.erase(it);
}

// Makes the Bullet shape from the collider's fields and world scale, and records the values it was
// built from. SyncIn compares those records with the live fields to decide when to register the
// collider afresh.
void PhysicsWorld::BuildShape(ColliderNative& n) {
    const Collider& c = *n.owner;
    // A mirrored object has a negative scale on some axis; the shape needs sizes, so the sign is
    // dropped.
    const Vector3 s = glm::abs(c.transform()->lossyScale());
    n.builtTrigger = c.isTrigger;
    n.builtLayer = c.gameObject()->layer;
    n.builtCenter = c.center;
    n.builtDims = DimsOf(c);
    switch (c.kind()) {
    case Collider::Kind::Box: {
        // Bullet takes half extents: size 2 at scale 3 gives 3. The floor keeps a box that is flat
        // on one axis at a half extent of 0.001 instead of 0.
        const Vector3 half = glm::max(static_cast<const BoxCollider&>(c).size * s * 0.5f, Vector3(1e-3f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // The margin is at most a fifth of the thinnest half extent, so it cannot swallow a thin
        // box: a half extent of 0.1 gives 0.02, one of 1 gives the full 0.04.
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        n.shape = std::move(box);
        break;
    }
    case Collider::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest scale axis sets its radius: 0.5 under scale
        // (1, 2, 1) becomes 1.
        const float r = static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z});
        n.shape = std::make_unique<btSphereShape>(std::max(r, 1e-3f));
        break;
    }
    case Collider::Kind::Capsule: {
        const auto& k = static_cast<const CapsuleCollider&>(c);
        const float r = std::max(k.radius * std::max({s.x, s.y, s.z}), 1e-3f);
        const float along = k.direction == 0 ? s.x : (k.direction == 2 ? s.z : s.y);
        // The collider's height includes both round caps, while Bullet wants only the straight
        // part between the centres of the caps. Radius 0.5 and height 2 leave 1; a height below
        // twice the radius leaves 0, which is a sphere.
        const float cylinder = std::max(k.height * along - 2.f * r, 0.f);
        if (k.direction == 0)
            n.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (k.direction == 2)
            n.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        else
            n.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        break;
    }
    }
}

// Builds the shape, finds the body the collider belongs to and takes one of two ways: a solid part
// of a body only joins its list and waits for Rebuild, while a trigger or a static collider gets
// its own Bullet object at once. Expects a native that is not attached.
void PhysicsWorld::AttachCollider(ColliderNative& n) {
    BroadphaseChanged();
    ShapesChanged();
    Collider& c = *n.owner;
    BuildShape(n);
    Rigidbody* rb = c.gameObject()->GetComponentInParent<Rigidbody>();
    // A Rigidbody without a native side has no body to join, so the search goes on from the parent
    // of its object. RemoveBody relies on this to hand its colliders to a body further up.
    while (rb && !rb->native_) {
        GameObject* up = rb->gameObject()->parentObject();
        rb = up ? up->GetComponentInParent<Rigidbody>() : nullptr;
    }
    n.body = rb ? rb->native_ : nullptr;
    n.tag.layer = n.builtLayer;
    n.tag.trigger = n.builtTrigger;
    if (n.body && !c.isTrigger) {
        // A solid part of the body: it joins the compound when the body is rebuilt.
        n.body->solids.push_back(&n);
        MarkDirty(*n.body->owner);
        return;
    }
    // Its own Bullet object: a static collider, or a trigger that rides on the body.
    n.object = std::make_unique<btCollisionObject>();
    n.object->setCollisionShape(n.shape.get());
    n.object->setUserPointer(&n.tag);
    Vector3 p;
    Quaternion q;
    ShapePose(c, p, q);
    n.object->setWorldTransform(ToBt(p, q));
    // These hold the object's pose, not the shape's with its centre offset, because SyncIn
    // compares them with the Transform's own position and rotation.
    n.lastPosition = c.transform()->position();
    n.lastRotation = c.transform()->rotation();
    n.lastLocalPoses.Note(*c.transform());
    // A trigger still takes part in overlap detection, but this flag keeps Bullet from pushing
    // anything apart because of it.
    int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (n.body) {
        n.body->triggers.push_back(&n);
        n.tag.body = n.body;
        n.tag.motion = n.body->tag.motion;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        n.object->setCollisionFlags(flags);
        // Kept active so that Bullet goes on refreshing its box as the body moves; SyncIn sets
        // only the transform of such a trigger.
        n.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        n.tag.body = nullptr;
        n.tag.motion = Motion::Static;
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        n.object->setCollisionFlags(flags);
        n.object->forceActivationState(ISLAND_SLEEPING); // only moved by code; its box is updated then
    }
    // With these masks Bullet's own group filter lets all such pairs through; the collider's layer
    // plays no part in it.
    native_->world->addCollisionObject(n.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    n.inWorld = true;
}

// Undoes AttachCollider. Which way the collider was attached is read from n.object and n.body, not
// from isTrigger, because SyncIn calls this after the flag may already have changed. The shape is
// freed last, once neither an object nor the compound uses it.
void PhysicsWorld::DetachCollider(ColliderNative& n) {
    BroadphaseChanged();
    ShapesChanged();
    if (n.object) {
        if (n.inWorld) native_->world->removeCollisionObject(n.object.get());
        n.inWorld = false;
        if (n.body) std::erase(n.body->triggers, &n);
        n.object.reset();
    } else if (n.body) {
        std::erase(n.body->solids, &n);
        MarkDirty(*n.body->owner);
        // The compound must not keep pointing at this shape: rebuild now.
        Rebuild(*n.body);
    }
    n.body = nullptr;
    n.childIndex = -1;
    n.shape.reset();
}

// Creates the Bullet body with no mass and an empty shape, then gathers the colliders and wheels
// that belong to it. It is only marked dirty at the end: Rebuild gives it mass, shape and pose and
// puts it into the world.
void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.native_) return;
    auto owned = std::make_unique<BodyNative>();
    BodyNative& b = *owned;
    b.owner = &rb;
    b.id = nextId_++;
    b.tag.body = &b;
    b.compound = std::make_unique<btCompoundShape>(false);
    b.empty = std::make_unique<btEmptyShape>();
    // There is no motion state: SyncIn pushes poses into the body and WriteBack reads them out.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.empty.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.tag);
    b.body->setDamping(0.f, 0.f); // drag is applied in Unity's form in ApplyDrag
    b.body->setFriction(0.6f);
    // Carries on with the velocity held while there was no native body, such as the one RemoveBody
    // saved.
    b.body->setLinearVelocity(ToBt(rb.pendingVelocity_));
    b.body->setAngularVelocity(ToBt(rb.pendingAngular_));
    // Must be set before the colliders below are attached again, since AttachCollider passes over
    // a Rigidbody whose native_ is null.
    rb.native_ = &b;
    bodies_.push_back(std::move(owned));
    // Colliders below that were static (or on an outer body) now move with this body.
    for (Collider* c : rb.gameObject()->GetComponentsInChildren<Collider>()) {
        if (!c->native_) continue;
        Rigidbody* nearest = c->gameObject()->GetComponentInParent<Rigidbody>();
        while (nearest && !nearest->native_) {
            GameObject* up = nearest->gameObject()->parentObject();
            nearest = up ? up->GetComponentInParent<Rigidbody>() : nullptr;
        }
        // Colliders under a nested body that is registered itself stay with that body.
        if (nearest != &rb) continue;
        DetachCollider(*c->native_);
        AttachCollider(*c->native_);
    }
    for (auto it = looseWheels_.begin(); it != looseWheels_.end();) {
        WheelCollider* w = *it;
        if (w->gameObject()->GetComponentInParent<Rigidbody>() == &rb) {
            w->body_ = &rb;
            b.wheels.push_back(w);
            it = looseWheels_.erase(it);
        } else {
            ++it;
        }
    }
    MarkDirty(rb);
}

// Takes the body out and gives its colliders and wheels a new place. The order matters: out of the
// world and the dirty list first, then the velocities are saved, native_ is cleared, and only then
// are the colliders attached again.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyNative* b = rb.native_;
    if (!b) return;
    RemoveFromWorld(*b);
    // Otherwise Flush would later rebuild a body that no longer exists.
    std::erase(dirty_, b);
    for (WheelCollider* w : b->wheels) {
        w->body_ = nullptr;
        w->grounded_ = false;
        looseWheels_.push_back(w);
    }
    b->wheels.clear();
    // Keep the velocity for a later re-enable.
    rb.pendingVelocity_ = FromBt(b->body->getLinearVelocity());
    rb.pendingAngular_ = FromBt(b->body->getAngularVelocity());
    // A copy, because the body's own lists are emptied before the colliders are attached again.
    std::vector<ColliderNative*> parts = b->solids;
    parts.insert(parts.end(), b->triggers.begin(), b->triggers.end());
    b->solids.clear();
    // From here on the parent search in AttachCollider no longer stops at this body.
    rb.native_ = nullptr;
    for (ColliderNative* c : parts) {
        if (c->object) {
            if (c->inWorld) native_->world->removeCollisionObject(c->object.get());
            BroadphaseChanged();
            ShapesChanged();
            c->inWorld = false;
            c->object.reset();
        }
        c->body = nullptr;
        c->shape.reset();
    }
    b->triggers.clear();
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == b; });
    // Takes the body out of the list but keeps it alive until the function returns, after its
    // colliders have been attached elsewhere.
    std::unique_ptr<BodyNative> doomed;
    if (it != bodies_.end()) {
        doomed = std::move(*it);
        bodies_.erase(it);
    }
    // Its colliders become static or join a body further up.
    for (ColliderNative* c : parts)
        AttachCollider(*c);
}

void PhysicsWorld::RemoveFromWorld(BodyNative& b) {
    if (!b.inWorld) return;
    native_->world->removeRigidBody(b.body.get());
    BroadphaseChanged();
    ShapesChanged();
    b.inWorld = false;
}

// Queues the body for Rebuild without doing any work yet, so several changes before the next Flush
// cost one rebuild. The flag keeps a body from being queued twice.
void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    BodyNative* b = rb.native_;
    if (!b || b->dirty) return;
    b->dirty = true;
    dirty_.push_back(b);
}

// A centre of mass set by code wins. Otherwise each solid counts by the volume of its bounding
// box: volumes 1 and 3 at x = 0 and x = 4 give x = 3.
Vector3 PhysicsWorld::ComputeCom(BodyNative& b) const {
    const Rigidbody& rb = *b.owner;
    if (rb.comSet_) return rb.com_;
    // The volume-weighted middle of the solid colliders, in the body object's frame.
    const Transform* t = rb.transform();
    Vector3 sum(0.f);
    float total = 0.f;
    for (const ColliderNative* c : b.solids) {
        btVector3 mn, mx;
        c->shape->getAabb(btTransform::getIdentity(), mn, mx);
        const btVector3 e = mx - mn;
        // The floor gives even a tiny shape some weight, so the total is above 0 as soon as there
        // is one solid.
        const float volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
        const Vector3 local = t->InverseTransformPoint(c->owner->transform()->TransformPoint(c->owner->center));
        sum += local * volume;
        total += volume;
    }
    return total > 0.f ? sum / total : Vector3(0.f);
}

// Brings the Bullet body in line with its Rigidbody and solids: out of the world, compound
// refilled, mass, flags and pose set, then added again. The centre of mass comes before the child
// poses, and gravity after adding, because each depends on the step before it.
void PhysicsWorld::Rebuild(BodyNative& b) {
    BroadphaseChanged();
    ShapesChanged();
    Rigidbody& rb = *b.owner;
    RemoveFromWorld(b);
    // Clearing both the flag and the queue entry is what lets the loop in Flush come to an end.
    b.dirty = false;
    std::erase(dirty_, &b);
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
    // Bullet puts a body's origin at its centre of mass, so each child is shifted by it: a
    // collider 2 ahead of the object with the centre of mass 0.5 ahead sits at 1.5 in the
    // compound.
    b.com = ComputeCom(b);
    const Transform* t = rb.transform();
    const Quaternion inv = glm::inverse(t->rotation());
    const Vector3 origin = t->position();
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        ColliderNative* c = b.solids[i];
        Vector3 p;
        Quaternion q;
        ShapePose(*c->owner, p, q);
        // Lossy scale is already in the shape; the child pose is rotation and offset only.
        const Vector3 local = inv * (p - origin) - b.com;
        b.compound->addChildShape(ToBt(local, inv * q), c->shape.get());
        c->childIndex = static_cast<int>(i);
        c->tag.body = &b;
    }
    b.compound->recalculateLocalAabb();
    // A body without solids still needs a shape, so it gets the empty one.
    btCollisionShape* shape = b.solids.empty() ? static_cast<btCollisionShape*>(b.empty.get()) : b.compound.get();
    b.body->setCollisionShape(shape);

    const bool kinematic = rb.isKinematic();
    const float mass = std::max(rb.mass, 1e-4f);
    int flags =
        b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.body->setMassProps(0.f, btVector3(0, 0, 0));
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        // Stays at (1, 1, 1) when there are no solids to work it out from, so the body can still
        // turn.
        btVector3 inertia(1, 1, 1);
        if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
    }
    // Written after setMassProps on purpose: with mass 0 that call marks the body as static, and
    // these flags, read earlier, put a kinematic body back to kinematic only.
    b.body->setCollisionFlags(flags);
    b.body->setAngularFactor(rb.freezeRotation ? 0.f : 1.f);
    b.body->updateInertiaTensor();
    b.builtKinematic = kinematic;
    b.builtMass = rb.mass;
    b.builtGravity = rb.useGravity;
    b.builtFreeze = rb.freezeRotation;
    b.tag.layer = rb.gameObject()->layer;
    b.tag.motion = kinematic ? Motion::Kinematic : Motion::Dynamic;
    for (ColliderNative* c : b.triggers)
        c->tag.motion = b.tag.motion;

    const Quaternion rot = t->rotation();
    // The body's pose is that of its centre of mass, the object's origin plus the turned offset;
    // WriteBack subtracts the same offset.
    const btTransform pose = ToBt(origin + rot * b.com, rot);
    b.body->setWorldTransform(pose);
    // With both transforms equal Bullet sees no movement between them, so a rebuild gives a
    // kinematic body no speed.
    b.body->setInterpolationWorldTransform(pose);
    b.lastPosition = origin;
    b.lastRotation = rot;
    b.stepped = false;
    b.shown = false;
    native_->world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // addRigidBody may hand the body the world's gravity, so its own is set afterwards. The flag
    // keeps the world's later gravity changes away from a body that wants none.
    if (kinematic || !rb.useGravity) {
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    } else {
        b.body->setFlags(b.body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(ToBt(gravity_));
    }
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    b.inWorld = true;
}

// Brings one body up to date at once, without waiting for Flush to work through the others.
void PhysicsWorld::Prepare(const Rigidbody& rb) {
    if (rb.native_ && rb.native_->dirty) Rebuild(*rb.native_);
}

// Rebuild takes its body off the list, so the list shrinks with each pass.
void PhysicsWorld::Flush() {
    while (!dirty_.empty())
        Rebuild(*dirty_.back());
}

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::SyncIn() {
    // Works in a fixed order: changed colliders are registered afresh, changed bodies marked,
    // Flush rebuilds them, and only then are poses pushed. A rebuild sets the centre of mass and
    // last pose that the later loops use.
    auto& world = *native_->world;
    // Colliders whose trigger flag, layer or size changed are registered afresh.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ColliderNative& c = *colliders_[i];
        const Collider& o = *c.owner;
        if (o.isTrigger != c.builtTrigger || o.gameObject()->layer != c.builtLayer || o.center != c.builtCenter ||
            DimsOf(o) != c.builtDims) {
            DetachCollider(c);
            AttachCollider(c);
        }
    }
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        Rigidbody& rb = *b.owner;
        if (rb.isKinematic() != b.builtKinematic || rb.freezeRotation != b.builtFreeze ||
            rb.gameObject()->layer != b.tag.layer)
            MarkDirty(rb);
    }
    Flush();
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        Rigidbody& rb = *b.owner;
        // A new mass needs no rebuild. Kinematic bodies are skipped because their mass in Bullet
        // is 0; Rebuild reads the current mass when one turns dynamic.
        if (rb.mass != b.builtMass && !b.builtKinematic) {
            btVector3 inertia(1, 1, 1);
            const float mass = std::max(rb.mass, 1e-4f);
            if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
            b.body->setMassProps(mass, inertia);
            b.body->updateInertiaTensor();
            // Stores the value as set, not the raised minimum, so a mass of 0 is not seen as a
            // change again on every step.
            b.builtMass = rb.mass;
        }
        if (rb.useGravity != b.builtGravity && !b.builtKinematic) {
            b.builtGravity = rb.useGravity;
            b.body->setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
        }
        const PoseInParent now(*rb.transform(), &b.parentPose);
        const Vector3 p = now.position();
        const Quaternion q = now.rotation();
        // An exact comparison works because WriteBack stores the pose as read back from the
        // Transform, not the one it asked for.
        if (p == b.lastPosition && q == b.lastRotation) continue;
        // Code moved the object: a kinematic body sweeps there, a dynamic one is put there.
        const btTransform pose = ToBt(p + q * b.com, q);
        b.body->setWorldTransform(pose);
        // A kinematic body keeps its old interpolation transform, and Bullet works out its
        // velocity from the gap between the two. For a dynamic body both are set, so the jump adds
        // no speed.
        if (!b.builtKinematic) b.body->setInterpolationWorldTransform(pose);
        b.lastPosition = p;
        b.lastRotation = q;
    }
    // Triggers riding on a body follow it every step; static colliders only when code moved them.
    for (auto& cp : colliders_) {
        ColliderNative& c = *cp;
        // Solid parts of a body have no object of their own; they move with the compound.
        if (!c.object) continue;
        const Transform* t = c.owner->transform();
        if (!c.body) {
            // Comparing local poses is the cheap check. When they differ the world pose is still
            // compared, since moves of parent and child can cancel out.
            if (c.lastLocalPoses.Matches(*t)) continue; // nothing up its hierarchy moved
            c.lastLocalPoses.Note(*t);
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            if (p == c.lastPosition && q == c.lastRotation) continue;
            c.lastPosition = p;
            c.lastRotation = q;
        }
        Vector3 sp;
        Quaternion sq;
        ShapePose(*c.owner, sp, sq);
        c.object->setWorldTransform(ToBt(sp, sq));
        // A static object is put to sleep when attached, so Bullet does not refresh its box by
        // itself.
        if (!c.body) world.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::ApplyDrag(float dt) {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (b.builtKinematic || !b.inWorld) continue;
        // Drag 0.5 over 0.02 s keeps 0.99 of the speed. Drag 100 would give -1, so the limit at 0
        // stops the body instead of turning it round.
        const float lin = std::max(0.f, 1.f - b.owner->drag * dt);
        const float ang = std::max(0.f, 1.f - b.owner->angularDrag * dt);
        b.body->setLinearVelocity(b.body->getLinearVelocity() * lin);
        b.body->setAngularVelocity(b.body->getAngularVelocity() * ang);
    }
}

// Copies the result of the step into the Transforms of dynamic bodies. Kinematic ones are skipped,
// as their Transform leads and Bullet follows.
void PhysicsWorld::WriteBack() {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (b.builtKinematic || !b.inWorld) continue;
        const btTransform& pose = b.body->getWorldTransform();
        const Quaternion q = glm::normalize(FromBt(pose.getRotation()));
        const Vector3 p = FromBt(pose.getOrigin()) - q * b.com;
        PoseInParent t(*b.owner->transform(), &b.parentPose);
        t.SetPosition(p);
        t.SetRotation(q);
        // Remember what the Transform reads back, so the next step sees only moves made by code.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
        // Kept apart from lastPosition, which ShowPoses overwrites with the blended pose;
        // RestoreStepPoses returns to this one.
        b.stepPosition = b.lastPosition;
        b.stepRotation = b.lastRotation;
        b.stepped = true;
    }
}

// Interpolated bodies go back to their step pose before physics reads any Transform, so that the
// blended pose shown in between never leaks into the simulation. A Transform that code moved
// since it was shown is left alone: the sync that follows puts the body there.
void PhysicsWorld::RestoreStepPoses() {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (!b.shown) continue;
        b.shown = false;
        PoseInParent t(*b.owner->transform(), &b.parentPose);
        if (t.position() != b.lastPosition || t.rotation() != b.lastRotation) continue;
        t.SetPosition(b.stepPosition);
        t.SetRotation(b.stepRotation);
        // Read back again, so that SyncIn does not take the restored pose for a move made by code.
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
    }
}

// Bodies with interpolation show a pose between their last two step poses (or ahead of the last
// one by its velocity, for extrapolation) by the share of a step left over in the frame.
void PhysicsWorld::ShowPoses() {
    const float share = Time::fixedStepFraction();
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        const RigidbodyInterpolation mode = b.owner->interpolation;
        // Without a finished step since the last rebuild there is no step pose to blend from, so
        // the Transform stays as it is.
        if (mode == RigidbodyInterpolation::None || !b.stepped || b.builtKinematic || !b.inWorld) {
            b.shown = false;
            continue;
        }
        PoseInParent t(*b.owner->transform(), &b.parentPose);
        if (t.position() != b.lastPosition || t.rotation() != b.lastRotation) {
            b.shown = false; // moved by code: that pose stands until the next step puts the body there
            continue;
        }
        Vector3 p;
        Quaternion q;
        if (mode == RigidbodyInterpolation::Interpolate) {
            // The pose shown trails the simulation: from 1 to 2 with a share of 0.25 it shows
            // 1.25.
            p = glm::mix(b.previousPosition, b.stepPosition, share);
            q = glm::normalize(glm::slerp(b.previousRotation, b.stepRotation, share));
        } else {
            const float ahead = share * Engine::kFixedStep;
            const Vector3 w = FromBt(b.body->getAngularVelocity());
            const float angle = glm::length(w) * ahead;
            q = b.stepRotation;
            // The limit also avoids dividing by a zero length when the body does not spin.
            if (angle > 1e-7f) q = glm::normalize(glm::angleAxis(angle, w / glm::length(w)) * q);
            // The centre of mass is moved along and the origin worked out from it, so a spinning
            // body turns about its centre of mass and not about its object's origin.
            const Vector3 com = FromBt(b.body->getCenterOfMassPosition()) + FromBt(b.body->getLinearVelocity()) * ahead;
            p = com - q * b.com;
        }
        t.SetPosition(p);
        t.SetRotation(q);
        b.lastPosition = t.position();
        b.lastRotation = t.rotation();
        // Tells RestoreStepPoses to undo this pose, and StepPose that the Transform holds a
        // blended one.
        b.shown = true;
    }
}

// Gives the pose of the last step while the Transform shows a blended one. False means there is
// nothing to replace: no blend is shown, or code has moved the object since, and the Transform's
// own pose counts.
bool PhysicsWorld::StepPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const {
    const BodyNative* b = rb.native_;
    if (!b || !b->shown) return false;
    const Transform* t = rb.transform();
    if (t->position() != b->lastPosition || t->rotation() != b->lastRotation) return false;
    position = b->stepPosition;
    rotation = b->stepRotation;
    return true;
}

} // namespace engine
