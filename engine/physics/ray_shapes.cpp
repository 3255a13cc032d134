// Slab test for boxes, quadratic for spheres, both in the shape's own frame.
#include "engine/physics/internal/ray_shapes.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

namespace engine {

namespace {

bool RayBox(const btVector3& half, const btVector3& from, const btVector3& delta, ShapeRayHit& hit) {
    btScalar enter = -1, exit = 2;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = from[axis], d = delta[axis], h = half[axis];
        if (std::fabs(d) < btScalar(1e-12)) {
            if (o < -h || o > h) return false; // parallel to the slab and outside it
            continue;
        }
        btScalar t0 = (-h - o) / d, t1 = (h - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
        }
        if (t1 < exit) exit = t1;
        if (enter > exit) return false;
    }
    if (enterAxis < 0 || enter <= 0 || enter > 1) return false; // starts inside, or ends short
    hit.fraction = enter;
    hit.normal.setZero();
    hit.normal[enterAxis] = delta[enterAxis] > 0 ? -1 : 1;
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

} // namespace

bool IsAnalyticRayShape(int shapeType) {
    return shapeType == BOX_SHAPE_PROXYTYPE || shapeType == SPHERE_SHAPE_PROXYTYPE;
}

bool RayShape(const btCollisionShape& shape, const btTransform& world, const btVector3& from, const btVector3& to,
              ShapeRayHit& hit) {
    const btTransform toLocal = world.inverse();
    const btVector3 localFrom = toLocal(from);
    const btVector3 localDelta = toLocal(to) - localFrom;
    bool found = false;
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE)
        found = RayBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), localFrom, localDelta, hit);
    else if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        found = RaySphere(static_cast<const btSphereShape&>(shape).getRadius(), localFrom, localDelta, hit);
    if (found) hit.normal = world.getBasis() * hit.normal;
    return found;
}

} // namespace engine
