#pragma once
// GroundRayMemo: a wheel's last suspension cast, what it looked at and what it found. A wheel of a
// car held still (kinematic at a red light) casts the very same ray over the very same ground step
// after step; Bullet's convex cast is a pure function of the ray, the objects it is given (their
// order, shapes and poses) and the layer mask, so when all of these are as they were, the hit it
// kept is the hit a new cast would give, bit for bit, and the cast is skipped. Only fixed ground
// (static colliders of their own) is kept: their shapes change only when they are built afresh,
// which moves the world's shape epoch on and so empties every memo.
#include <btBulletDynamicsCommon.h>

#include <array>
#include <bit>
#include <cstdint>

namespace engine {

struct ColliderNative;

// Bit for bit: a pose or ray that differs only in the sign of a zero is not the same input.
inline bool SameBits(const btVector3& a, const btVector3& b) {
    return std::bit_cast<std::uint32_t>(a.x()) == std::bit_cast<std::uint32_t>(b.x()) &&
           std::bit_cast<std::uint32_t>(a.y()) == std::bit_cast<std::uint32_t>(b.y()) &&
           std::bit_cast<std::uint32_t>(a.z()) == std::bit_cast<std::uint32_t>(b.z());
}
inline bool SameBits(const btTransform& a, const btTransform& b) {
    return SameBits(a.getOrigin(), b.getOrigin()) && SameBits(a.getBasis()[0], b.getBasis()[0]) &&
           SameBits(a.getBasis()[1], b.getBasis()[1]) && SameBits(a.getBasis()[2], b.getBasis()[2]);
}

// A ray's nearest hit as Bullet's closest-hit callback holds it, with the collider it belongs to.
struct RayHit {
    btScalar fraction = 1;
    const btCollisionObject* object = nullptr;
    ColliderNative* collider = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
};

struct GroundRayMemo {
    static constexpr int kMaxObjects = 4; // a wheel over a road seam and the ground under it

    // One object the cast was given: where the ray first comes near it, its place in Bullet's
    // order, and its pose then.
    struct Looked {
        const btCollisionObject* object = nullptr;
        btScalar near = 0;
        int order = 0;
        btTransform pose;
    };

    std::uint64_t epoch = 0;              // the world's shape epoch when kept; 0 while nothing is kept
    btVector3 from{0, 0, 0}, to{0, 0, 0}; // the last ray, noted even while nothing is kept
    std::uint32_t mask = 0;
    int count = 0;
    std::array<Looked, kMaxObjects> looked{};

    // What the cast found.
    bool found = false;
    RayHit hit;
};

} // namespace engine
