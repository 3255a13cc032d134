// Contacts: which pairs began touching in each step, and the trigger-enter and collision-enter
// calls made for them after the frame's steps.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/internal/physics_native.h"
#include "engine/physics/internal/physics_world.h"
#include "engine/physics/rigidbody.h"

#include <algorithm>

namespace engine {

namespace {

// A contact counts once its points come this close (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-3f;

} // namespace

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

} // namespace engine
