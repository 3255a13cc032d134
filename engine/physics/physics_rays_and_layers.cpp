// Ray casts and the layer collision matrix.
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/internal/ray_shapes.h"
#include "engine/physics/rigidbody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

namespace engine {

namespace {

// A hit this near the start of a ray means the origin lies inside the collider: not a hit.
constexpr float kInsideFraction = 1e-6f;
constexpr float kMaxRay = 1e6f;

// Closest hit under a layer mask, optionally skipping triggers and one body; a collider that
// contains the origin is skipped (the ray starts inside it). Boxes and spheres, alone or in a
// body's compound, are tested exactly here; Bullet's general convex cast only sees the rest.
struct RayFilter final : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    std::uint32_t mask = 0;
    bool hitTriggers = true;
    bool exactShapes = true;
    const BodyNative* ignore = nullptr;
    ColliderNative* hitCollider = nullptr;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* t = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!t) return false;
        if (ignore && t->body == ignore) return false;
        if (!hitTriggers && t->trigger) return false;
        if (!OnMaskedLayer(*t)) return false;
        // needsCollision is Bullet's only per-object hook, and it is const: the exact test records
        // its hit in this callback, the same as Bullet's cast would.
        return !const_cast<RayFilter*>(this)->CastExactly(*static_cast<btCollisionObject*>(proxy->m_clientObject), *t);
    }
    bool InMask(const ColliderNative& c) const { return (mask >> (c.builtLayer & 31)) & 1u; }
    // Whether any of the object's colliders is on a layer the ray sees.
    bool OnMaskedLayer(const ObjectTag& t) const {
        if (t.collider) return InMask(*t.collider);
        if (!t.body) return true;
        for (const ColliderNative* c : t.body->solids)
            if (c && InMask(*c)) return true;
        return false;
    }
    // Tests a box or sphere, or a compound of them, and reports its nearest entry; false leaves the
    // object to Bullet.
    bool CastExactly(const btCollisionObject& object, const ObjectTag& t) {
        if (!exactShapes) return false;
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& world = object.getWorldTransform();
        ShapeRayHit shapeHit;
        if (IsAnalyticRayShape(shape.getShapeType())) {
            if (RayShape(shape, world, m_rayFromWorld, m_rayToWorld, shapeHit)) Report(object, nullptr, shapeHit);
            return true;
        }
        if (!shape.isCompound()) return false;
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const int children = compound.getNumChildShapes();
        for (int i = 0; i < children; ++i)
            if (!IsAnalyticRayShape(compound.getChildShape(i)->getShapeType())) return false;
        for (int i = 0; i < children; ++i) {
            const auto index = static_cast<std::size_t>(i);
            if (t.body && index < t.body->solids.size() && t.body->solids[index] && !InMask(*t.body->solids[index]))
                continue;
            if (!RayShape(*compound.getChildShape(i), world * compound.getChildTransform(i), m_rayFromWorld,
                          m_rayToWorld, shapeHit))
                continue;
            btCollisionWorld::LocalShapeInfo part{-1, i};
            Report(object, &part, shapeHit);
        }
        return true;
    }
    // Offers a hit the way Bullet's cast does: only one nearer than the nearest so far.
    void Report(const btCollisionObject& object, btCollisionWorld::LocalShapeInfo* part, const ShapeRayHit& shapeHit) {
        if (!(shapeHit.fraction < m_closestHitFraction)) return;
        btCollisionWorld::LocalRayResult result(&object, part, shapeHit.normal, shapeHit.fraction);
        addSingleResult(result, true);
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

} // namespace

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

// --- queries ---------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers, const Rigidbody* ignore, RaycastHit& hit, RayShapes shapes) {
    ++raycastCount_;
    Flush();
    const float len = glm::length(direction);
    if (!(len > 1e-8f) || !(maxDistance > 0.f)) return false;
    const float reach = std::min(maxDistance, kMaxRay);
    const Vector3 d = direction / len;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + d * reach);
    RayFilter cb(from, to);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // capsules: the exact convex cast
    cb.mask = layerMask;
    cb.hitTriggers = hitTriggers;
    cb.exactShapes = shapes == RayShapes::exact;
    cb.ignore = ignore ? ignore->native_ : nullptr;
    native_->world->rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.hitCollider) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = cb.hitCollider->owner;
    return true;
}

} // namespace engine
