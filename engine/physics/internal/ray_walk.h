#pragma once
// The broadphase's objects along a ray, met in the order Bullet's own ray walk meets them (the
// moving objects' tree first, then the fixed one; in each, a node's second child before its
// first), with the same box test per node, so the same objects in the same order. Unlike Bullet's
// walk it asks the caller how far the ray still matters before each node: a ray that has its
// nearest hit stops looking at subtrees that begin beyond it. No allocation: the stack is fixed.
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

namespace engine {

// The walk keeps one node per level of the tree on its stack; a tree of a few thousand objects is
// some 20-30 levels deep, deeper ones go to Bullet's walk.
constexpr int kRayWalkStack = 128;

// The direction terms of the segment from -> to exactly as Bullet's ray callback makes them for its
// walk, so a box test with them answers as Bullet's does, bit for bit.
struct RayTerms {
    btVector3 inverse;     // 1 / direction per axis, huge where the direction is 0
    unsigned int signs[3]; // 1 where the direction is negative
    btScalar length;       // of the segment along its direction
    RayTerms(const btVector3& from, const btVector3& to) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int axis = 0; axis < 3; ++axis)
            inverse[axis] = dir[axis] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[axis];
        for (int axis = 0; axis < 3; ++axis)
            signs[axis] = inverse[axis] < 0 ? 1u : 0u;
        length = dir.dot(to - from);
    }
};

// Calls visit(proxy) for every object whose box the segment from -> to meets, as Bullet's walk
// does, except those in a subtree whose box grown by `grow` the ray enters only beyond
// reach(length), the distance along the ray of its whole `length` that still counts (it shrinks
// as hits are found). False when a tree is too deep for the fixed stack: the walk stopped halfway, and the
// caller starts over with Bullet's own walk.
template <class Visit, class Reach>
bool WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, btScalar grow,
             Visit&& visit, Reach&& reach) {
    const RayTerms ray(from, to);
    const btVector3& inverse = ray.inverse;
    const unsigned int* signs = ray.signs;
    const btScalar length = ray.length;
    const btDbvtNode* stack[kRayWalkStack];
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        int depth = 0;
        stack[depth++] = tree.m_root;
        while (depth > 0) {
            const btDbvtNode* node = stack[--depth];
            const btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar tmin = 1;
            if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0, length)) continue; // Bullet's own test
            if (const btScalar limit = reach(length); limit < length) {
                const btVector3 grown[2] = {bounds[0] - btVector3(grow, grow, grow),
                                            bounds[1] + btVector3(grow, grow, grow)};
                if (!btRayAabb2(from, inverse, signs, grown, tmin, 0, limit)) continue; // all of it beyond
            }
            if (node->isleaf()) {
                visit(static_cast<btBroadphaseProxy*>(node->data));
                continue;
            }
            if (depth + 2 > kRayWalkStack) return false;
            stack[depth++] = node->childs[0];
            stack[depth++] = node->childs[1];
        }
    }
    return true;
}

} // namespace engine
