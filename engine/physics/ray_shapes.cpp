// Boxes with the margin's rounded edges, and spheres, both in the shape's own frame.
#include "engine/physics/internal/ray_shapes.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The box as Bullet's contacts see it: the inner box grown by the collision margin, so its
// edges and corners are rounded with the margin's radius. `dir` is of unit length; the entry
// distance along it goes to `t`, the outward normal to `normal`.
bool RayRoundedBox(const btVector3& inner, btScalar radius, const btVector3& from, const btVector3& dir, btScalar& t,
                   btVector3& normal) {
    // The sharp box of the outer extents first.
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = from[axis], d = dir[axis], h = inner[axis] + radius;
        if (std::fabs(d) < btScalar(1e-12)) {
            if (o < -h || o > h) return false; // parallel to the slab and outside it
            continue;
        }
        btScalar t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (enter <= 0) return false; // starts inside
    // Mirror into the first octant of the entry point; a face hit is final.
    const btVector3 at = from + dir * enter;
    const btVector3 sign(at.x() < 0 ? -1 : 1, at.y() < 0 ? -1 : 1, at.z() < 0 ? -1 : 1);
    const btVector3 o = from * sign, d = dir * sign;
    const btVector3 beyond = at * sign - inner;
    int outside = 0;
    for (int axis = 0; axis < 3; ++axis)
        outside += beyond[axis] > 0 ? 1 : 0;
    btScalar best = enter;
    if (outside >= 2) {
        // Past an edge or a corner: the nearest of the corner sphere and the three edge cylinders.
        best = BT_LARGE_FLOAT;
        const btVector3 oc = o - inner;
        const btScalar r2 = radius * radius;
        {
            const btScalar b = oc.dot(d), c = oc.length2() - r2, h = b * b - c;
            if (h > 0) best = -b - std::sqrt(h);
        }
        for (int axis = 0; axis < 3; ++axis) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const btScalar a = d[u] * d[u] + d[v] * d[v];
            if (a < btScalar(1e-12)) continue;
            const btScalar b = oc[u] * d[u] + oc[v] * d[v];
            const btScalar c = oc[u] * oc[u] + oc[v] * oc[v] - r2;
            btScalar h = b * b - a * c;
            if (h <= 0) continue;
            h = (-b - std::sqrt(h)) / a;
            if (h > 0 && h < best && std::fabs(o[axis] + d[axis] * h) < inner[axis]) best = h;
        }
        if (best >= BT_LARGE_FLOAT || best <= 0) return false; // passes the rounded corner by
    }
    t = best;
    const btVector3 p = from + dir * t;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar excess = std::fabs(p[axis]) - inner[axis];
        normal[axis] = excess > 0 ? std::copysign(excess, p[axis]) : 0;
    }
    if (normal.length2() < btScalar(1e-20)) normal[0] = 1; // degenerate: a box of no margin
    normal.normalize();
    return true;
}

bool RaySphere(btScalar radius, const btVector3& from, const btVector3& delta, ShapeRayHit& hit) {
    const btScalar a = delta.length2();
    const btScalar b = from.dot(delta);
    const btScalar c = from.length2() - radius * radius;
    if (c <= 0 || a <= 0) return false; // starts inside (or no ray)
    const btScalar disc = b * b - a * c;
    if (disc < 0 || b >= 0) return false; // misses, or points away
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t <= 0 || t > 1) return false;
    hit.fraction = t;
    hit.normal = (from + delta * t) / radius;
    return true;
}

// The segment o + d·t, t in 0 … 1, against the sharp box of half extents `half`.
RayNearness SegmentNearBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar& fraction) {
    btScalar enter = 0, exit = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::fabs(d[axis]) < btScalar(1e-12)) {
            if (o[axis] < -half[axis] || o[axis] > half[axis]) return RayNearness::clear;
            continue;
        }
        btScalar t0 = (-half[axis] - o[axis]) / d[axis], t1 = (half[axis] - o[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return RayNearness::clear;
    }
    if (enter <= 0) return RayNearness::startsNear;
    fraction = enter;
    return RayNearness::entersNear;
}

RayNearness SegmentNearSphere(btScalar radius, const btVector3& o, const btVector3& d, btScalar& fraction) {
    const btScalar c = o.length2() - radius * radius;
    if (c <= 0) return RayNearness::startsNear;
    const btScalar a = d.length2(), b = o.dot(d);
    if (a <= 0 || b >= 0) return RayNearness::clear; // no ray, or heading away
    const btScalar disc = b * b - a * c;
    if (disc < 0) return RayNearness::clear;
    const btScalar t = (-b - std::sqrt(disc)) / a;
    if (t > 1) return RayNearness::clear;
    fraction = std::max(t, btScalar(0));
    return RayNearness::entersNear;
}

} // namespace

RayNearness RayNearShape(const btCollisionShape& shape, const btTransform& world, const btVector3& from,
                         const btVector3& to, btScalar slack, btScalar& fraction) {
    const btTransform toLocal = world.inverse();
    const btVector3 localFrom = toLocal(from);
    const btVector3 localDelta = toLocal(to) - localFrom;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btScalar grow = box.getMargin() + slack;
        return SegmentNearBox(box.getHalfExtentsWithoutMargin() + btVector3(grow, grow, grow), localFrom, localDelta,
                              fraction);
    }
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return SegmentNearSphere(static_cast<const btSphereShape&>(shape).getRadius() + slack, localFrom, localDelta,
                                 fraction);
    return RayNearness::startsNear; // no answer for other shapes: the cast must look
}

bool IsAnalyticRayShape(int shapeType) {
    return shapeType == BOX_SHAPE_PROXYTYPE || shapeType == SPHERE_SHAPE_PROXYTYPE;
}

bool RayShape(const btCollisionShape& shape, const btTransform& world, const btVector3& from, const btVector3& to,
              ShapeRayHit& hit) {
    const btTransform toLocal = world.inverse();
    const btVector3 localFrom = toLocal(from);
    const btVector3 localDelta = toLocal(to) - localFrom;
    bool found = false;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto& box = static_cast<const btBoxShape&>(shape);
        const btScalar length = localDelta.length();
        btScalar t = 0;
        if (length > 0 &&
            RayRoundedBox(box.getHalfExtentsWithoutMargin(), box.getMargin(), localFrom, localDelta / length, t,
                          hit.normal) &&
            t <= length) {
            hit.fraction = t / length;
            found = true;
        }
    } else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        found = RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), localFrom, localDelta, hit);
    if (found) hit.normal = world.getBasis() * hit.normal;
    return found;
}

} // namespace engine
