// Ray casts and the layer collision matrix.
#include "engine/physics/collider.h"
#include "engine/physics/internal/ground_ray_memo.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/internal/ray_shapes.h"
#include "engine/physics/internal/ray_walk.h"
#include "engine/physics/rigidbody.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A hit this near the start of a ray means the origin lies inside the collider: not a hit.
constexpr float kInsideFraction = 1e-6f;
constexpr float kMaxRay = 1e6f;
// Ten times the distance within which Bullet's convex cast calls a ray a hit.
constexpr btScalar kCastSlack = 0.01f;

// Bullet's closest hit, kept only on a collider under the layer mask and not at the ray's very
// start (the origin lies inside that collider). The convex cast of one object reports through it.
struct MaskedClosestHit : btCollisionWorld::ClosestRayResultCallback {
    MaskedClosestHit(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    std::uint32_t mask = 0;
    ColliderNative* hitCollider = nullptr;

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

    RayHit Hit() const {
        return {m_closestHitFraction, m_collisionObject, hitCollider, m_hitNormalWorld, m_hitPointWorld};
    }
    void Adopt(const RayHit& h) {
        m_closestHitFraction = h.fraction;
        m_collisionObject = h.object;
        hitCollider = h.collider;
        m_hitNormalWorld = h.normal;
        m_hitPointWorld = h.point;
    }
};

// Closest hit under a layer mask, optionally skipping triggers and one body; a collider that
// contains the origin is skipped (the ray starts inside it). In exact mode boxes and spheres, alone
// or in a body's compound, are tested here and Bullet's general convex cast only sees the rest. In
// convex-cast mode every object is cast the general way, but nearest first (see CastInReach).
struct RayFilter final : MaskedClosestHit {
    RayFilter(const btVector3& from, const btVector3& to) : MaskedClosestHit(from, to) {}
    bool hitTriggers = true;
    bool exactShapes = true;
    bool skipUnreachable = true; // convex-cast mode: leave out objects the cast cannot hit
    const BodyNative* ignore = nullptr;

    // An object the convex cast has yet to look at: where the ray first comes near it, and its
    // place in Bullet's own order (which decides between hits at the same distance).
    struct Candidate {
        btCollisionObject* object;
        btScalar near;
        int order;
    };
    static constexpr int kMaxCandidates = 16;
    // Slots are written before they are read (candidateCount says how many): left unset, so a ray
    // does not clear them all first.
    std::array<Candidate, kMaxCandidates> candidates;
    int candidateCount = 0;
    int seen = 0;
    int hitOrder = -1; // the order of the object that gave the nearest hit

    // Back to no hit and nothing noted, the settings kept: the start of Bullet's whole walk.
    void Restart() {
        m_closestHitFraction = 1;
        m_collisionObject = nullptr;
        hitCollider = nullptr;
        candidateCount = 0;
        seen = 0;
        hitOrder = -1;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectTag* t = TagOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!t) return false;
        if (ignore && t->body == ignore) return false;
        if (!hitTriggers && t->trigger) return false;
        if (!OnMaskedLayer(*t)) return false;
        // needsCollision is Bullet's only per-object hook, and it is const: the exact test records
        // its hit in this callback, the same as Bullet's cast would, and the convex cast notes the
        // object to cast once the broadphase has named them all.
        auto& self = *const_cast<RayFilter*>(this);
        auto& object = *static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (exactShapes) return !self.CastExactly(object, *t);
        if (!skipUnreachable) return true;
        self.Note(object, *t);
        return false;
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

    // --- convex-cast mode ---
    // Bullet's convex cast stops within a millimetre of a surface. A box or sphere the ray never
    // comes within kCastSlack of cannot give a hit; one it first comes that close to beyond the
    // nearest hit cannot give a nearer one. So the objects are cast nearest first and the cast
    // ends where the rest lie beyond the nearest hit: the answer is the one the cast over every
    // object in Bullet's order gives, bit for bit, at a fraction of the casts.
    void Note(btCollisionObject& object, const ObjectTag& t) {
        const int order = seen++;
        btScalar near = 0;
        if (!Nearness(object, t, near)) return;
        if (candidateCount == kMaxCandidates) {
            CastOne(Candidate{&object, near, order}); // no room: cast it now, the outcome is the same
            return;
        }
        candidates[static_cast<std::size_t>(candidateCount++)] = Candidate{&object, near, order};
    }
    // Where the ray first comes within kCastSlack of the object (0 when it starts that close, or
    // for shapes with no such test); false when it never does.
    bool Nearness(const btCollisionObject& object, const ObjectTag& t, btScalar& near) const {
        const btCollisionShape& shape = *object.getCollisionShape();
        const btTransform& world = object.getWorldTransform();
        near = 0;
        if (IsAnalyticRayShape(shape.getShapeType())) return ShapeNearness(shape, world, near);
        if (!shape.isCompound()) return true;
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        const int children = compound.getNumChildShapes();
        for (int i = 0; i < children; ++i)
            if (!IsAnalyticRayShape(compound.getChildShape(i)->getShapeType())) return true;
        bool any = false;
        btScalar nearest = 1;
        for (int i = 0; i < children; ++i) {
            const auto index = static_cast<std::size_t>(i);
            if (t.body && index < t.body->solids.size() && t.body->solids[index] && !InMask(*t.body->solids[index]))
                continue;
            btScalar childNear = 1;
            if (!ShapeNearness(*compound.getChildShape(i), world * compound.getChildTransform(i), childNear)) continue;
            any = true;
            nearest = std::min(nearest, childNear);
        }
        near = nearest;
        return any;
    }
    bool ShapeNearness(const btCollisionShape& shape, const btTransform& world, btScalar& near) const {
        switch (RayNearShape(shape, world, m_rayFromWorld, m_rayToWorld, kCastSlack, near)) {
        case RayNearness::clear:
            return false;
        case RayNearness::startsNear:
            near = 0;
            return true;
        case RayNearness::entersNear:
            return true;
        }
        return true;
    }
    // Casts the noted objects nearest first, until the rest lie beyond the nearest hit.
    void CastInReach() {
        auto* begin = candidates.data();
        std::sort(begin, begin + candidateCount, [](const Candidate& a, const Candidate& b) {
            return a.near < b.near || (a.near == b.near && a.order < b.order);
        });
        for (int i = 0; i < candidateCount; ++i) {
            const Candidate& c = candidates[static_cast<std::size_t>(i)];
            if (hitCollider && c.near > m_closestHitFraction) break;
            CastOne(c);
        }
    }
    // Bullet's cast of one object, as its broadphase walk makes it; it wins as it would have in
    // Bullet's order: nearer, or as near and met earlier.
    void CastOne(const Candidate& c) {
        if (hitCollider && (c.near > m_closestHitFraction || (c.near == m_closestHitFraction && c.order > hitOrder)))
            return;
        MaskedClosestHit probe(m_rayFromWorld, m_rayToWorld);
        probe.m_flags = m_flags;
        probe.mask = mask;
        const bool earlier = !hitCollider || c.order < hitOrder;
        probe.m_closestHitFraction =
            earlier && hitCollider ? std::nextafter(m_closestHitFraction, btScalar(2)) : m_closestHitFraction;
        const btTransform from(btMatrix3x3::getIdentity(), m_rayFromWorld),
            to(btMatrix3x3::getIdentity(), m_rayToWorld);
        btCollisionWorld::rayTestSingle(from, to, c.object, c.object->getCollisionShape(),
                                        c.object->getWorldTransform(), probe);
        if (!probe.hitCollider) return;
        Adopt(probe.Hit());
        hitOrder = c.order;
    }

    // --- a wheel's memo (convex-cast mode) ---
    // Whether the objects noted for the cast, and the ray, are the ones the memo's cast had.
    bool SameAsKept(const GroundRayMemo& memo, std::uint64_t epoch) const {
        if (memo.epoch != epoch || memo.count != candidateCount || memo.mask != mask) return false;
        if (!SameBits(memo.from, m_rayFromWorld) || !SameBits(memo.to, m_rayToWorld)) return false;
        for (int i = 0; i < candidateCount; ++i) {
            const Candidate& c = candidates[static_cast<std::size_t>(i)];
            const GroundRayMemo::Looked& l = memo.looked[static_cast<std::size_t>(i)];
            if (c.object != l.object || c.order != l.order ||
                std::bit_cast<std::uint32_t>(c.near) != std::bit_cast<std::uint32_t>(l.near) ||
                !SameBits(c.object->getWorldTransform(), l.pose))
                return false;
        }
        return true;
    }
    // Notes what the cast is about to be given, before CastInReach reorders it. A wheel on the
    // move casts a new ray every step: only the ray is noted then, and the objects once the same
    // ray comes again (the car has stopped). Only fixed ground of its own is kept (its shape
    // changes only with the epoch).
    void NoteForKeeping(GroundRayMemo& memo, std::uint64_t epoch) const {
        const bool sameRay = SameBits(memo.from, m_rayFromWorld) && SameBits(memo.to, m_rayToWorld);
        memo.epoch = 0;
        memo.from = m_rayFromWorld;
        memo.to = m_rayToWorld;
        if (!sameRay || candidateCount > GroundRayMemo::kMaxObjects) return;
        for (int i = 0; i < candidateCount; ++i) {
            const Candidate& c = candidates[static_cast<std::size_t>(i)];
            const ObjectTag* t = TagOf(c.object);
            if (!t->collider || t->body || t->motion != Motion::Static) return;
            memo.looked[static_cast<std::size_t>(i)] = {c.object, c.near, c.order, c.object->getWorldTransform()};
        }
        memo.count = candidateCount;
        memo.mask = mask;
        memo.epoch = epoch;
    }
    void KeepOutcome(GroundRayMemo& memo) const {
        if (memo.epoch == 0) return;
        memo.found = hitCollider != nullptr;
        memo.hit = Hit();
    }
    void TakeOutcome(const GroundRayMemo& memo) {
        if (memo.found) Adopt(memo.hit);
    }

    // One object met by the walk, handled as Bullet's ray callback handles it.
    void Visit(btBroadphaseProxy* proxy) {
        if (m_closestHitFraction == btScalar(0)) return;
        if (!needsCollision(proxy)) return;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btTransform from(btMatrix3x3::getIdentity(), m_rayFromWorld),
            to(btMatrix3x3::getIdentity(), m_rayToWorld);
        btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(), object->getWorldTransform(),
                                        *this);
    }
};

// Slack on the pruning of an exact ray: float rounding, and the convex cast of shapes that are
// neither boxes nor spheres stopping a little short of their surface.
constexpr btScalar kPruneSlack = 0.01f;

// Where the segment from + delta·t, t in 0 … 1, enters the box (0 when it starts inside); false
// when it misses. Only used to leave boxes out, so any sound slab test will do.
bool SegmentEntersBox(const btVector3& lo, const btVector3& hi, const btVector3& from, const btVector3& delta,
                      btScalar& enter) {
    btScalar t0 = 0, t1 = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar d = delta[axis];
        if (std::fabs(d) < btScalar(1e-12)) {
            if (from[axis] < lo[axis] || from[axis] > hi[axis]) return false;
            continue;
        }
        btScalar a = (lo[axis] - from[axis]) / d, b = (hi[axis] - from[axis]) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    enter = t0;
    return true;
}

// Bullet's walk over the broadphase, met object by object in its order; an exact ray leaves out
// the subtrees that lie wholly beyond its nearest hit. False when the tree is too deep for it.
bool WalkCandidates(const btDbvtBroadphase& broadphase, RayGrid& grid, const btVector3& from, const btVector3& to,
                    RayFilter& cb, float staleBound) {
    const bool prune = cb.exactShapes;
    const btScalar grow = staleBound + kPruneSlack;
    if (grid.Matches(broadphase) || grid.Build(broadphase)) {
        constexpr int kMaxLeaves = 64;
        const RayGrid::Leaf* leaves[kMaxLeaves];
        int count = 0;
        if (grid.Collect(from, to, leaves, kMaxLeaves, count)) {
            const btVector3 delta = to - from;
            const btScalar length = delta.length();
            for (int i = 0; i < count; ++i) {
                const RayGrid::Leaf& leaf = *leaves[i];
                if (prune && cb.hitCollider) {
                    const btScalar limit =
                        cb.m_closestHitFraction * length + kPruneSlack * (1 + length * btScalar(1e-3));
                    const btVector3 g(grow, grow, grow);
                    btScalar enter = 0;
                    if (!SegmentEntersBox(leaf.lo - g, leaf.hi + g, from, delta, enter) || enter * length > limit)
                        continue; // it lies wholly beyond the nearest hit
                }
                cb.Visit(leaf.proxy);
            }
            return true;
        }
    }
    return WalkRay(
        broadphase, from, to, staleBound + kPruneSlack, [&cb](btBroadphaseProxy* proxy) { cb.Visit(proxy); },
        [&cb, prune](btScalar length) {
            if (!prune || !cb.hitCollider) return length;
            return cb.m_closestHitFraction * length + kPruneSlack * (1 + length * btScalar(1e-3));
        });
}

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
        BroadphaseChanged();
        ShapesChanged();
        if (c->tag.motion == Motion::Static) c->object->forceActivationState(ISLAND_SLEEPING);
    }
}

// --- queries ---------------------------------------------------------------------------------

// The broadphase keeps a box per object that holds it as it was when the box was last set; a body
// has moved on since (one step's travel). A ray that has a hit may skip a subtree only when the
// subtree's box grown by this much begins beyond the hit.
void PhysicsWorld::BroadphaseChanged() {
    rayStaleBoundValid_ = false;
    native_->rayGrid.Clear();
}

float PhysicsWorld::RayStaleBound() {
    if (rayStaleBoundValid_) return rayStaleBound_;
    float bound = 0.f;
    auto outside = [&bound](const btCollisionObject& object) {
        const auto* proxy = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
        if (!proxy || !proxy->leaf) return;
        btVector3 lo, hi;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
        const btDbvtVolume& box = proxy->leaf->volume;
        for (int axis = 0; axis < 3; ++axis)
            bound = std::max({bound, box.Mins()[axis] - lo[axis], hi[axis] - box.Maxs()[axis]});
    };
    for (const auto& b : bodies_)
        if (b->inWorld && b->body) outside(*b->body);
    for (const auto& c : colliders_)
        if (c->inWorld && c->object && c->body) outside(*c->object); // triggers riding on a body
    rayStaleBound_ = bound;
    rayStaleBoundValid_ = true;
    return bound;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers, const Rigidbody* ignore, RaycastHit& hit, RayShapes shapes) {
    return CastRay(origin, direction, maxDistance, layerMask, hitTriggers, ignore, hit, shapes, nullptr);
}

bool PhysicsWorld::CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           bool hitTriggers, const Rigidbody* ignore, RaycastHit& hit, RayShapes shapes,
                           GroundRayMemo* memo) {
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
    cb.exactShapes = shapes == RayShapes::exact || shapes == RayShapes::exactEveryObject;
    cb.ignore = ignore ? ignore->native_ : nullptr;
    cb.skipUnreachable = shapes == RayShapes::convexCast;
    if (shapes == RayShapes::convexCastEveryObject || shapes == RayShapes::exactEveryObject ||
        !WalkCandidates(native_->broadphase, native_->rayGrid, from, to, cb, cb.exactShapes ? RayStaleBound() : 0.f)) {
        cb.Restart(); // Bullet's whole walk: the reference, or a tree too deep for ours
        native_->world->rayTest(from, to, cb);
    }
    if (!cb.exactShapes) {
        const bool kept = memo && shapes == RayShapes::convexCast; // the reference walk keeps nothing
        if (kept && cb.SameAsKept(*memo, shapeEpoch_)) {
            cb.TakeOutcome(*memo);
        } else {
            if (kept) cb.NoteForKeeping(*memo, shapeEpoch_);
            cb.CastInReach();
            if (kept) cb.KeepOutcome(*memo);
        }
    }
    if (!cb.hasHit() || !cb.hitCollider) return false;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = FromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * reach;
    hit.collider = cb.hitCollider->owner;
    return true;
}

} // namespace engine
