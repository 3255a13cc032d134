#pragma once
// The broadphase's object boxes laid out on a flat grid over the ground, so that a short ray
// (a wheel's, a car's look under its nose) finds the few boxes near it without walking Bullet's
// trees. Each box keeps its place in the order Bullet's own ray walk meets the objects, and a ray
// takes exactly the boxes Bullet's walk takes (the same box test), so the objects a ray looks at,
// and their order, are Bullet's. Rebuilt after the broadphase changes; no allocation once sized.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>

#include <cstdint>
#include <vector>

namespace engine {

class RayGrid {
public:
    struct Leaf {
        btVector3 lo, hi; // the box as the broadphase holds it
        btBroadphaseProxy* proxy = nullptr;
        int rank = 0; // where Bullet's walk meets it
    };

    // Lays out the boxes of both trees; false when a tree is too deep to rank (rays then walk
    // the trees themselves).
    bool Build(const btDbvtBroadphase& broadphase);
    // Whether the broadphase is the one last built from (no object added, removed or moved since).
    bool Matches(const btDbvtBroadphase& broadphase) const;
    void Clear() { built_ = false; }

    // The boxes the segment meets, by Bullet's test, in Bullet's order; false when more than
    // `capacity`, or the segment spans too many cells (the caller walks the trees then).
    bool Collect(const btVector3& from, const btVector3& to, const Leaf** out, int capacity, int& count);

private:
    struct Mark {
        int gid = 0, pid = 0, leaves0 = 0, leaves1 = 0;
        unsigned updates = 0, opath0 = 0, opath1 = 0;
        const void* root0 = nullptr;
        const void* root1 = nullptr;
        bool operator==(const Mark&) const = default;
    };
    static Mark MarkOf(const btDbvtBroadphase& broadphase);
    void Add(const btDbvtNode* leaf, int rank);
    int CellOf(btScalar v, btScalar origin, int cells) const;

    std::vector<Leaf> leaves_;
    std::vector<int> cellStart_; // per cell, where its leaves begin in cellItems_ (one more at the end)
    std::vector<int> cellItems_;
    std::vector<int> wide_;           // leaves over many cells, looked at by every ray
    std::vector<std::uint32_t> seen_; // per leaf, the ray that last looked at it
    std::vector<int> fill_;           // per cell, the next free place while building
    struct Span {
        int x0 = 0, x1 = 0, z0 = 0, z1 = 0; // the cells a leaf covers
        bool wide = false;
    };
    std::vector<Span> spans_; // per leaf, while building
    std::vector<const btDbvtNode*> stack_;
    std::uint32_t ray_ = 0;
    btScalar x0_ = 0, z0_ = 0, cell_ = 1, inverseCell_ = 1;
    int nx_ = 0, nz_ = 0;
    Mark mark_;
    bool built_ = false;
};

} // namespace engine
