#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_native.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// A contact counts once its points come this close (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-3f;
// A hit this near the start of a ray means the origin lies inside the collider: not a hit.
constexpr float kInsideFraction = 1e-6f;
constexpr float kMaxRay = 1e6f;

bool LayerBit(const std::array<std::uint32_t, 32>& masks, int a, int b) {
    return (masks[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
}

// Which pairs Bullet should look at: layers that collide, never two parts of one body, and
// only pairs where something moves (a trigger needs a body on one side, a solid pair a dynamic one).
class PairFilter final : public btOverlapFilterCallback {
public:
    explicit PairFilter(const std::array<std::uint32_t, 32>& masks) : masks_(masks) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        if (a->body && a->body == b->body) return false;
        if (!LayerBit(masks_, a->layer, b->layer)) return false;
        if (a->trigger || b->trigger) return a->motion != Motion::Static || b->motion != Motion::Static;
        return a->motion == Motion::Dynamic || b->motion == Motion::Dynamic;
    }

private:
    const std::array<std::uint32_t, 32>& masks_;
};

// Closest hit under a layer mask, optionally skipping triggers and one body; a collider that
// contains the origin is skipped (the ray starts inside it).
struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    std::uint32_t mask = 0;
    bool hitTriggers = true;
    const BodyNative* ignore = nullptr;
    ColliderNative* hitCollider = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* t = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!t) return false;
        if (ignore && t->body == ignore) return false;
        if (!hitTriggers && t->trigger) return false;
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= kInsideFraction) return m_closestHitFraction;
        const ObjectTag* t = TagOf(r.m_collisionObject);
        ColliderNative* c = t->collider;
        if (!c && t->body) {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            if (child < 0 || child >= static_cast<int>(t->body->solids.size())) return m_closestHitFraction;
            c = t->body->solids[static_cast<std::size_t>(child)];
        }
        if (!c || !((mask >> (c->builtLayer & 31)) & 1u)) return m_closestHitFraction;
        hitCollider = c;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
};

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

void ObjectPose(const Component& c, Vector3& position, Quaternion& rotation) {
    position = c.transform()->position();
    rotation = c.transform()->rotation();
}

void HashBytes(std::uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}

} // namespace

PhysicsWorld::PhysicsWorld() : native_(std::make_unique<PhysicsNative>()) {
    layerMasks_.fill(0xFFFFFFFFu);
    auto& n = *native_;
    n.world = std::make_unique<btDiscreteDynamicsWorld>(&n.dispatcher, &n.broadphase, &n.solver, &n.configuration);
    n.world->setGravity(ToBt(gravity_));
    n.world->setForceUpdateAllAabbs(false); // statics are updated when code moves them
    n.filter = std::make_unique<PairFilter>(layerMasks_);
    n.world->getPairCache()->setOverlapFilterCallback(n.filter.get());
    // Deterministic: no solver order randomisation, one step per call.
    n.world->getSolverInfo().m_solverMode &= ~SOLVER_RANDMIZE_ORDER;
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (never in a normal shutdown) must not point into it.
    for (auto& b : bodies_) {
        RemoveFromWorld(*b);
        b->owner->native_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object && c->inWorld) native_->world->removeCollisionObject(c->object.get());
        c->owner->native_ = nullptr;
    }
    for (WheelCollider* w : looseWheels_)
        w->registered_ = false;
    bodies_.clear();
    colliders_.clear();
}

PhysicsWorld& PhysicsWorld::Get() { return Engine::Current().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindService<PhysicsWorld>() : nullptr;
}

// --- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.native_) return;
    auto owned = std::make_unique<ColliderNative>();
    ColliderNative& n = *owned;
    n.owner = &c;
    n.id = nextId_++;
    n.tag.collider = &n;
    c.native_ = &n;
    colliders_.push_back(std::move(owned));
    AttachCollider(n);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    ColliderNative* n = c.native_;
    if (!n) return;
    DetachCollider(*n);
    c.native_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& p) { return p.get() == n; });
    if (it != colliders_.end()) colliders_.erase(it);
}

void PhysicsWorld::BuildShape(ColliderNative& n) {
    const Collider& c = *n.owner;
    const Vector3 s = glm::abs(c.transform()->lossyScale());
    n.builtTrigger = c.isTrigger;
    n.builtLayer = c.gameObject()->layer;
    n.builtCenter = c.center;
    n.builtDims = DimsOf(c);
    switch (c.kind()) {
    case Collider::Kind::Box: {
        const Vector3 half = glm::max(static_cast<const BoxCollider&>(c).size * s * 0.5f, Vector3(1e-3f));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
        n.shape = std::move(box);
        break;
    }
    case Collider::Kind::Sphere: {
        const float r = static_cast<const SphereCollider&>(c).radius * std::max({s.x, s.y, s.z});
        n.shape = std::make_unique<btSphereShape>(std::max(r, 1e-3f));
        break;
    }
    case Collider::Kind::Capsule: {
        const auto& k = static_cast<const CapsuleCollider&>(c);
        const float r = std::max(k.radius * std::max({s.x, s.y, s.z}), 1e-3f);
        const float along = k.direction == 0 ? s.x : (k.direction == 2 ? s.z : s.y);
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

void PhysicsWorld::AttachCollider(ColliderNative& n) {
    Collider& c = *n.owner;
    BuildShape(n);
    Rigidbody* rb = c.gameObject()->GetComponentInParent<Rigidbody>();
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
    n.lastPosition = c.transform()->position();
    n.lastRotation = c.transform()->rotation();
    int flags = c.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (n.body) {
        n.body->triggers.push_back(&n);
        n.tag.body = n.body;
        n.tag.motion = n.body->tag.motion;
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        n.object->setCollisionFlags(flags);
        n.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        n.tag.body = nullptr;
        n.tag.motion = Motion::Static;
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        n.object->setCollisionFlags(flags);
        n.object->forceActivationState(ISLAND_SLEEPING); // only moved by code; its box is updated then
    }
    native_->world->addCollisionObject(n.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    n.inWorld = true;
}

void PhysicsWorld::DetachCollider(ColliderNative& n) {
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

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.native_) return;
    auto owned = std::make_unique<BodyNative>();
    BodyNative& b = *owned;
    b.owner = &rb;
    b.id = nextId_++;
    b.tag.body = &b;
    b.compound = std::make_unique<btCompoundShape>(false);
    b.empty = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.empty.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.tag);
    b.body->setDamping(0.f, 0.f); // drag is applied in Unity's form in ApplyDrag
    b.body->setFriction(0.6f);
    b.body->setLinearVelocity(ToBt(rb.pendingVelocity_));
    b.body->setAngularVelocity(ToBt(rb.pendingAngular_));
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

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    BodyNative* b = rb.native_;
    if (!b) return;
    RemoveFromWorld(*b);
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
    std::vector<ColliderNative*> parts = b->solids;
    parts.insert(parts.end(), b->triggers.begin(), b->triggers.end());
    b->solids.clear();
    rb.native_ = nullptr;
    for (ColliderNative* c : parts) {
        if (c->object) {
            if (c->inWorld) native_->world->removeCollisionObject(c->object.get());
            c->inWorld = false;
            c->object.reset();
        }
        c->body = nullptr;
        c->shape.reset();
    }
    b->triggers.clear();
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& p) { return p.get() == b; });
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
    b.inWorld = false;
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
    if (w.registered_) return;
    w.registered_ = true;
    Rigidbody* rb = w.gameObject()->GetComponentInParent<Rigidbody>();
    if (rb && rb->native_) {
        w.body_ = rb;
        rb->native_->wheels.push_back(&w);
    } else {
        looseWheels_.push_back(&w);
    }
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) {
    if (!w.registered_) return;
    w.registered_ = false;
    if (w.body_ && w.body_->native_) std::erase(w.body_->native_->wheels, &w);
    std::erase(looseWheels_, &w);
    w.body_ = nullptr;
    w.grounded_ = false;
}

void PhysicsWorld::MarkDirty(Rigidbody& rb) {
    BodyNative* b = rb.native_;
    if (!b || b->dirty) return;
    b->dirty = true;
    dirty_.push_back(b);
}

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
        const float volume = std::max(e.x() * e.y() * e.z(), 1e-6f);
        const Vector3 local = t->InverseTransformPoint(c->owner->transform()->TransformPoint(c->owner->center));
        sum += local * volume;
        total += volume;
    }
    return total > 0.f ? sum / total : Vector3(0.f);
}

void PhysicsWorld::Rebuild(BodyNative& b) {
    Rigidbody& rb = *b.owner;
    RemoveFromWorld(b);
    b.dirty = false;
    std::erase(dirty_, &b);
    while (b.compound->getNumChildShapes() > 0)
        b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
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
        btVector3 inertia(1, 1, 1);
        if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
        b.body->setMassProps(mass, inertia);
    }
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
    const btTransform pose = ToBt(origin + rot * b.com, rot);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastPosition = origin;
    b.lastRotation = rot;
    b.stepped = false;
    b.shown = false;
    native_->world->addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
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

void PhysicsWorld::Prepare(const Rigidbody& rb) {
    if (rb.native_ && rb.native_->dirty) Rebuild(*rb.native_);
}

void PhysicsWorld::Flush() {
    while (!dirty_.empty())
        Rebuild(*dirty_.back());
}

// --- settings ------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    a = Index(a);
    b = Index(b);
    const bool collides = !ignore;
    if (LayersCollide(a, b) == collides) return; // nothing changes: nothing to redo
    if (collides) {
        layerMasks_[static_cast<std::size_t>(a)] |= 1u << b;
        layerMasks_[static_cast<std::size_t>(b)] |= 1u << a;
    } else {
        layerMasks_[static_cast<std::size_t>(a)] &= ~(1u << b);
        layerMasks_[static_cast<std::size_t>(b)] &= ~(1u << a);
    }
    ReaddLayer(a, b);
}

// Pairs are filtered when they are found; objects on the two layers are put back into the
// broadphase so that existing pairs go and newly allowed ones are found.
void PhysicsWorld::ReaddLayer(int a, int b) {
    auto& world = *native_->world;
    for (auto& body : bodies_)
        if (body->inWorld && (body->tag.layer == a || body->tag.layer == b)) MarkDirty(*body->owner);
    for (auto& c : colliders_) {
        if (!c->object || !c->inWorld) continue;
        if (c->tag.layer != a && c->tag.layer != b) continue;
        world.removeCollisionObject(c->object.get());
        world.addCollisionObject(c->object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (c->tag.motion == Motion::Static) c->object->forceActivationState(ISLAND_SLEEPING);
    }
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    native_->world->setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (b->inWorld && !b->builtKinematic && b->builtGravity) b->body->setGravity(ToBt(g));
}

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(float dt) {
    RestoreStepPoses();
    SyncIn();
    // Where each body starts this step (after any move by code): the blend's first pose.
    for (auto& bp : bodies_) {
        bp->previousPosition = bp->lastPosition;
        bp->previousRotation = bp->lastRotation;
    }
    RunWheels(dt);
    native_->world->stepSimulation(dt, 0, dt);
    ApplyDrag(dt);
    WriteBack();
    CollectContacts();
}

void PhysicsWorld::SyncIn() {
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
        if (rb.mass != b.builtMass && !b.builtKinematic) {
            btVector3 inertia(1, 1, 1);
            const float mass = std::max(rb.mass, 1e-4f);
            if (!b.solids.empty()) b.compound->calculateLocalInertia(mass, inertia);
            b.body->setMassProps(mass, inertia);
            b.body->updateInertiaTensor();
            b.builtMass = rb.mass;
        }
        if (rb.useGravity != b.builtGravity && !b.builtKinematic) {
            b.builtGravity = rb.useGravity;
            b.body->setGravity(rb.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
        }
        Vector3 p;
        Quaternion q;
        ObjectPose(rb, p, q);
        if (p == b.lastPosition && q == b.lastRotation) continue;
        // Code moved the object: a kinematic body sweeps there, a dynamic one is put there.
        const btTransform pose = ToBt(p + q * b.com, q);
        b.body->setWorldTransform(pose);
        if (!b.builtKinematic) b.body->setInterpolationWorldTransform(pose);
        b.lastPosition = p;
        b.lastRotation = q;
    }
    // Triggers riding on a body follow it every step; static colliders only when code moved them.
    for (auto& cp : colliders_) {
        ColliderNative& c = *cp;
        if (!c.object) continue;
        const Transform* t = c.owner->transform();
        if (!c.body) {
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
        if (!c.body) world.updateSingleAabb(c.object.get());
    }
}

void PhysicsWorld::RunWheels(float dt) {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (b.wheels.empty()) continue;
        const float share = std::max(b.owner->mass, 1e-4f) / static_cast<float>(b.wheels.size());
        for (WheelCollider* w : b.wheels)
            StepWheel(*w, b, share, dt);
    }
}

void PhysicsWorld::StepWheel(WheelCollider& w, BodyNative& b, float massShare, float dt) {
    const Transform* t = w.transform();
    const Quaternion steer = t->rotation() * EulerToQuaternion(Vector3(0.f, w.steerAngle, 0.f));
    const Vector3 up = t->up();
    const Vector3 top = t->position();
    const float reach = w.suspensionDistance + w.radius;
    const bool wasGrounded = w.grounded_;
    w.grounded_ = false;
    w.hit_ = WheelHit{};
    if (w.radius <= 0.f || reach <= 0.f) {
        w.drop_ = std::max(w.suspensionDistance, 0.f);
        w.compression_ = 0.f;
        return;
    }
    // The ray starts one radius above the mount, so a wheel whose mount has sunk to the ground (a
    // body resting on its belly when the wheels come back) still finds the ground and lifts it.
    const float lift = w.radius;
    RaycastHit ground;
    if (!Raycast(top + up * lift, -up, reach + lift, LayerMask(w.gameObject()->layer), false, b.owner, ground)) {
        w.drop_ = w.suspensionDistance;
        w.compression_ = 0.f;
        return;
    }
    const float distance = ground.distance - lift; // from the mount; below 0 when the ground is above it
    // Suspension: spring on the compression, damper on its rate, never pulling the body down.
    const float compression = std::min(reach - distance, std::max(w.suspensionDistance, 0.f));
    // A wheel that has just found the ground compresses at the body's approach speed: taking the
    // whole compression as one step's travel (a wheel switched on under a resting body) flings it up.
    const float rate =
        wasGrounded ? (compression - w.compression_) / dt : -glm::dot(b.owner->GetPointVelocity(top), up);
    w.compression_ = compression;
    w.drop_ = std::max(distance - w.radius, 0.f);
    const float load = std::max(0.f, w.suspensionSpring.spring * compression + w.suspensionSpring.damper * rate);

    Vector3 forward = steer * Vec3::forward;
    forward -= ground.normal * glm::dot(forward, ground.normal);
    if (glm::length(forward) < 1e-5f) forward = steer * Vec3::forward;
    forward = glm::normalize(forward);
    const Vector3 side = glm::normalize(glm::cross(ground.normal, forward));

    w.grounded_ = true;
    w.hit_.point = ground.point;
    w.hit_.normal = ground.normal;
    w.hit_.forwardDir = forward;
    w.hit_.sidewaysDir = side;
    w.hit_.force = load;
    w.hit_.collider = ground.collider;

    Rigidbody& rb = *b.owner;
    const Vector3 v = rb.GetPointVelocity(ground.point);
    const float vLong = glm::dot(v, forward);
    const float vLat = glm::dot(v, side);
    w.rpm_ = vLong / (2.f * Mathf::PI * w.radius) * 60.f;
    w.spinDegrees_ = Mathf::Repeat(w.spinDegrees_ + w.rpm_ * 6.f * dt, 360.f);
    if (b.builtKinematic) return;

    // Tyre: drive minus brake and rolling loss along, grip that cancels sliding across, both
    // within the friction circle of the load.
    const float stopping = std::abs(vLong) * massShare / dt; // the force that stops the wheel in one step
    const float drive = w.motorTorque / w.radius;
    const float resist = std::abs(w.brakeTorque) / w.radius + w.rollingResistance * load;
    // Brakes and rolling loss oppose the rolling but never turn it round within one step.
    const float dir = Mathf::Sign(vLong);
    float longForce = drive - dir * std::min(resist, std::max(0.f, drive * dir + stopping));
    float latForce = -vLat * massShare / dt * 0.5f;
    const float longMax = w.forwardGrip * load;
    const float latMax = w.sidewaysGrip * load;
    longForce = Mathf::Clamp(longForce, -longMax, longMax);
    latForce = Mathf::Clamp(latForce, -latMax, latMax);
    const float circle = std::max(w.forwardGrip, w.sidewaysGrip) * load;
    const float total = std::sqrt(longForce * longForce + latForce * latForce);
    if (total > circle && total > 0.f) {
        longForce *= circle / total;
        latForce *= circle / total;
    }
    w.hit_.forwardSlip = longMax > 0.f ? longForce / longMax : 0.f;
    w.hit_.sidewaysSlip = latMax > 0.f ? latForce / latMax : 0.f;

    // Push at the contact, raised to the centre of mass's height so the tyre forces do not roll the body.
    const btVector3 com = b.body->getCenterOfMassPosition();
    const Vector3 comW = FromBt(com);
    const Vector3 tyrePoint = ground.point + up * glm::dot(comW - ground.point, up);
    b.body->applyForce(ToBt(up * load), ToBt(top - comW));
    b.body->applyForce(ToBt(forward * longForce + side * latForce), ToBt(tyrePoint - comW));
}

void PhysicsWorld::ApplyDrag(float dt) {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (b.builtKinematic || !b.inWorld) continue;
        const float lin = std::max(0.f, 1.f - b.owner->drag * dt);
        const float ang = std::max(0.f, 1.f - b.owner->angularDrag * dt);
        b.body->setLinearVelocity(b.body->getLinearVelocity() * lin);
        b.body->setAngularVelocity(b.body->getAngularVelocity() * ang);
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        if (b.builtKinematic || !b.inWorld) continue;
        const btTransform& pose = b.body->getWorldTransform();
        const Quaternion q = glm::normalize(FromBt(pose.getRotation()));
        const Vector3 p = FromBt(pose.getOrigin()) - q * b.com;
        Transform* t = b.owner->transform();
        t->SetPosition(p);
        t->SetRotation(q);
        // Remember what the Transform reads back, so the next step sees only moves made by code.
        b.lastPosition = t->position();
        b.lastRotation = t->rotation();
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
        Transform* t = b.owner->transform();
        if (t->position() != b.lastPosition || t->rotation() != b.lastRotation) continue;
        t->SetPosition(b.stepPosition);
        t->SetRotation(b.stepRotation);
        b.lastPosition = t->position();
        b.lastRotation = t->rotation();
    }
}

// Bodies with interpolation show a pose between their last two step poses (or ahead of the last
// one by its velocity, for extrapolation) by the share of a step left over in the frame.
void PhysicsWorld::ShowPoses() {
    const float share = Time::fixedStepFraction();
    for (auto& bp : bodies_) {
        BodyNative& b = *bp;
        const RigidbodyInterpolation mode = b.owner->interpolation;
        if (mode == RigidbodyInterpolation::None || !b.stepped || b.builtKinematic || !b.inWorld) {
            b.shown = false;
            continue;
        }
        Transform* t = b.owner->transform();
        if (t->position() != b.lastPosition || t->rotation() != b.lastRotation) {
            b.shown = false; // moved by code: that pose stands until the next step puts the body there
            continue;
        }
        Vector3 p;
        Quaternion q;
        if (mode == RigidbodyInterpolation::Interpolate) {
            p = glm::mix(b.previousPosition, b.stepPosition, share);
            q = glm::normalize(glm::slerp(b.previousRotation, b.stepRotation, share));
        } else {
            const float ahead = share * Engine::kFixedStep;
            const Vector3 w = FromBt(b.body->getAngularVelocity());
            const float angle = glm::length(w) * ahead;
            q = b.stepRotation;
            if (angle > 1e-7f) q = glm::normalize(glm::angleAxis(angle, w / glm::length(w)) * q);
            const Vector3 com = FromBt(b.body->getCenterOfMassPosition()) + FromBt(b.body->getLinearVelocity()) * ahead;
            p = com - q * b.com;
        }
        t->SetPosition(p);
        t->SetRotation(q);
        b.lastPosition = t->position();
        b.lastRotation = t->rotation();
        b.shown = true;
    }
}

bool PhysicsWorld::StepPose(const Rigidbody& rb, Vector3& position, Quaternion& rotation) const {
    const BodyNative* b = rb.native_;
    if (!b || !b->shown) return false;
    const Transform* t = rb.transform();
    if (t->position() != b->lastPosition || t->rotation() != b->lastRotation) return false;
    position = b->stepPosition;
    rotation = b->stepRotation;
    return true;
}

void PhysicsWorld::CollectContacts() {
    pairs_.clear();
    auto& dispatcher = native_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ObjectTag* ta = TagOf(m->getBody0());
        const ObjectTag* tb = TagOf(m->getBody1());
        if (!ta || !tb) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchDistance) continue;
            auto part = [](const ObjectTag* t, int index) -> ColliderNative* {
                if (t->collider) return t->collider;
                if (!t->body || index < 0 || index >= static_cast<int>(t->body->solids.size())) return nullptr;
                return t->body->solids[static_cast<std::size_t>(index)];
            };
            ColliderNative* a = part(ta, pt.m_index0);
            ColliderNative* b = part(tb, pt.m_index1);
            if (!a || !b || a == b) continue;
            PairEntry e;
            const bool swap = a->id > b->id;
            e.a = swap ? b : a;
            e.b = swap ? a : b;
            e.key = (static_cast<std::uint64_t>(e.a->id) << 32) | e.b->id;
            e.trigger = ta->trigger || tb->trigger;
            e.point = FromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA());
            // Bullet's normal on B points from B to A.
            e.normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            e.separation = pt.getDistance();
            pairs_.push_back(e);
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), [](const PairEntry& x, const PairEntry& y) { return x.key < y.key; });
    currentKeys_.clear();
    std::size_t prev = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const PairEntry& e = pairs_[i];
        if (!currentKeys_.empty() && currentKeys_.back() == e.key) continue;
        currentKeys_.push_back(e.key);
        while (prev < previousKeys_.size() && previousKeys_[prev] < e.key)
            ++prev;
        if (prev < previousKeys_.size() && previousKeys_[prev] == e.key) continue;
        PendingContact c;
        c.a = Ref<Collider>(e.a->owner);
        c.b = Ref<Collider>(e.b->owner);
        c.trigger = e.trigger;
        c.point = e.point;
        c.normal = e.normal;
        c.separation = e.separation;
        if (e.a->body) c.velocityA = e.a->body->owner->GetPointVelocity(e.point);
        if (e.b->body) c.velocityB = e.b->body->owner->GetPointVelocity(e.point);
        pending_.push_back(c);
    }
    previousKeys_.swap(currentKeys_);
}

// --- delivery --------------------------------------------------------------------------------

void PhysicsWorld::OnAfterPhysics() {
    // Shown poses first: a contact call that moves an object then counts as a move by code.
    ShowPoses();
    if (pending_.empty()) return;
    delivering_.swap(pending_);
    for (const PendingContact& e : delivering_) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // A collider switched off by an earlier call of this delivery has no contacts any more.
        if (!a->registered() || !b->registered()) continue;
        Deliver(*a, *b, e, true);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        Deliver(*b, *a, e, false);
    }
    delivering_.clear();
}

void PhysicsWorld::Deliver(Collider& self, Collider& other, const PendingContact& e, bool selfIsA) {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.thisCollider = &self;
    collision.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    collision.contact.point = e.point;
    collision.contact.normal = selfIsA ? e.normal : -e.normal;
    collision.contact.separation = e.separation;
    // The collider's own object hears it, and so does the object of the body it moves with.
    GameObject* targets[2] = {self.gameObject(), nullptr};
    if (Rigidbody* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject())
        targets[1] = rb->gameObject();
    const Ref<Collider> otherRef(&other);
    for (GameObject* go : targets) {
        if (!go || !go->activeInHierarchy() || go->destroyRequested()) continue;
        const Ref<GameObject> goRef(go);
        for (std::size_t i = 0; goRef && i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->isActiveAndEnabled() || c->destroyRequested()) continue;
            Collider* o = otherRef.get();
            if (!o) return;
            if (e.trigger)
                c->OnTriggerEnter(*o);
            else
                c->OnCollisionEnter(collision);
        }
    }
}

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers, const Rigidbody* ignore, RaycastHit& hit) {
    ++raycastCount_;
    Flush();
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.f)) return false;
    const float reach = std::min(maxDistance, kMaxRay);
    const Vector3 d = direction / len;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + d * reach);
    RayFilter cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // exact enough for suspension
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.ignore = ignore ? ignore->native_ : nullptr;
    native_->world->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hitCollider) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = cb.hitCollider->owner;
    return true;
}

std::uint64_t PhysicsWorld::StateHash() const {
    std::uint64_t h = 1469598103934665603ull;
    for (const auto& b : bodies_) {
        const btTransform& t = b->body->getWorldTransform();
        const btVector3 p = t.getOrigin();
        const btQuaternion q = t.getRotation();
        const btVector3 v = b->body->getLinearVelocity();
        const btVector3 w = b->body->getAngularVelocity();
        const float values[13] = {p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w(),
                                  v.x(), v.y(), v.z(), w.x(), w.y(), w.z()};
        HashBytes(h, values, sizeof(values));
        HashBytes(h, &b->id, sizeof(b->id));
    }
    return h;
}

} // namespace engine
