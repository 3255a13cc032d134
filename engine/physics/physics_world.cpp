#include "engine/physics/internal/physics_world.h"

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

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
    BroadphaseChanged();
    ApplyDrag(dt);
    WriteBack();
    CollectContacts();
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
