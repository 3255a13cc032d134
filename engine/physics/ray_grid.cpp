// Flat grid of the broadphase boxes for short rays; see internal/ray_grid.h.
#include "engine/physics/internal/ray_grid.h"

#include "engine/physics/internal/ray_walk.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kMaxCellsPerSide = 64;
constexpr btScalar kMinCell = 4;   // metres: a car and its wheels' rays in one or two cells
constexpr int kWideCells = 64;     // a box over more cells than this goes on the list every ray sees
constexpr int kMaxDepth = 1 << 12; // trees deeper than this are left to the walk
constexpr int kMaxRayCells = 24;   // a longer ray is quicker down the trees

} // namespace

RayGrid::Mark RayGrid::MarkOf(const btDbvtBroadphase& b) {
    Mark m;
    m.gid = b.m_gid; // grows with every object added
    m.pid = b.m_pid; // grows with every step's pair update
    m.updates = b.m_updates_call;
    m.leaves0 = b.m_sets[0].m_leaves;
    m.leaves1 = b.m_sets[1].m_leaves;
    m.opath0 = b.m_sets[0].m_opath;
    m.opath1 = b.m_sets[1].m_opath;
    m.root0 = b.m_sets[0].m_root;
    m.root1 = b.m_sets[1].m_root;
    return m;
}

bool RayGrid::Matches(const btDbvtBroadphase& broadphase) const { return built_ && mark_ == MarkOf(broadphase); }

inline int RayGrid::CellOf(btScalar v, btScalar origin, int cells) const {
    const btScalar c = std::clamp((v - origin) * inverseCell_, btScalar(0), static_cast<btScalar>(cells - 1));
    return static_cast<int>(c); // not negative: truncation is the floor
}

void RayGrid::Add(const btDbvtNode* leaf, int rank) {
    Leaf l;
    l.lo = leaf->volume.Mins();
    l.hi = leaf->volume.Maxs();
    l.proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    l.rank = rank;
    leaves_.push_back(l);
}

bool RayGrid::Build(const btDbvtBroadphase& broadphase) {
    built_ = false;
    leaves_.clear();
    // Bullet's walk takes a node's second child before its first, the moving objects' tree first:
    // the same walk with every box taken gives each object its place in that order.
    int rank = 0;
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack_.clear();
        stack_.push_back(tree.m_root);
        while (!stack_.empty()) {
            const btDbvtNode* node = stack_.back();
            stack_.pop_back();
            if (node->isleaf()) {
                Add(node, rank++);
                continue;
            }
            if (static_cast<int>(stack_.size()) > kMaxDepth) return false;
            stack_.push_back(node->childs[0]);
            stack_.push_back(node->childs[1]);
        }
    }
    // The grid over the ground the boxes cover, leaving out the few that stretch over a good part
    // of it (a ground under everything): every ray looks at those, and the grid stays fine.
    btVector3 all0(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT),
        all1(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (const Leaf& l : leaves_) {
        all0.setMin(l.lo);
        all1.setMax(l.hi);
    }
    const btScalar wholeSpan = std::max({all1.x() - all0.x(), all1.z() - all0.z(), btScalar(0)});
    if (!leaves_.empty() && !std::isfinite(wholeSpan)) return false;
    const btScalar hugeSpan = wholeSpan / 4;
    auto isHuge = [hugeSpan](const Leaf& l) {
        // Both ways: a long straight road is a thin line of cells and stays on the grid.
        return hugeSpan > 0 && std::min(l.hi.x() - l.lo.x(), l.hi.z() - l.lo.z()) > hugeSpan;
    };
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    int gridded = 0;
    for (const Leaf& l : leaves_) {
        if (isHuge(l)) continue;
        lo.setMin(l.lo);
        hi.setMax(l.hi);
        ++gridded;
    }
    if (gridded == 0) lo = hi = btVector3(0, 0, 0);
    const btScalar span = std::max({hi.x() - lo.x(), hi.z() - lo.z(), btScalar(0)});
    if (!std::isfinite(span) || !std::isfinite(lo.x()) || !std::isfinite(lo.z())) return false;
    // Some two boxes to a cell: few to test per ray, and a grid quick to lay out again.
    const int perSide =
        std::clamp(static_cast<int>(std::sqrt(static_cast<double>(gridded) * 4.0)) + 1, 1, kMaxCellsPerSide);
    cell_ = std::max(kMinCell, span / static_cast<btScalar>(perSide));
    inverseCell_ = 1 / cell_;
    x0_ = lo.x();
    z0_ = lo.z();
    nx_ = std::max(1, static_cast<int>(std::ceil((hi.x() - lo.x()) / cell_)));
    nz_ = std::max(1, static_cast<int>(std::ceil((hi.z() - lo.z()) / cell_)));
    const int cells = nx_ * nz_;
    cellStart_.assign(static_cast<std::size_t>(cells) + 1, 0);
    wide_.clear();
    // Each box's cells worked out once; count, then place (a box goes in every cell it covers).
    spans_.resize(leaves_.size());
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const Leaf& l = leaves_[i];
        Span& s = spans_[i];
        s.x0 = CellOf(l.lo.x(), x0_, nx_);
        s.x1 = CellOf(l.hi.x(), x0_, nx_);
        s.z0 = CellOf(l.lo.z(), z0_, nz_);
        s.z1 = CellOf(l.hi.z(), z0_, nz_);
        s.wide = isHuge(l) || (s.x1 - s.x0 + 1) * (s.z1 - s.z0 + 1) > kWideCells;
        if (s.wide) {
            wide_.push_back(static_cast<int>(i));
            continue;
        }
        for (int z = s.z0; z <= s.z1; ++z)
            for (int x = s.x0; x <= s.x1; ++x)
                ++cellStart_[static_cast<std::size_t>(z * nx_ + x) + 1];
    }
    for (int c = 0; c < cells; ++c)
        cellStart_[static_cast<std::size_t>(c) + 1] += cellStart_[static_cast<std::size_t>(c)];
    cellItems_.resize(static_cast<std::size_t>(cellStart_.back()));
    std::vector<int>& fill = fill_;
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < leaves_.size(); ++i) {
        const Span& s = spans_[i];
        if (s.wide) continue;
        for (int z = s.z0; z <= s.z1; ++z)
            for (int x = s.x0; x <= s.x1; ++x)
                cellItems_[static_cast<std::size_t>(fill[static_cast<std::size_t>(z * nx_ + x)]++)] =
                    static_cast<int>(i);
    }
    seen_.assign(leaves_.size(), 0);
    ray_ = 0;
    mark_ = MarkOf(broadphase);
    built_ = true;
    return true;
}

bool RayGrid::Collect(const btVector3& from, const btVector3& to, const Leaf** out, int capacity, int& count) {
    count = 0;
    if (!std::isfinite(from.x() + from.z() + to.x() + to.z())) return false;
    // The cells under the segment's extent on the ground (a segment wholly outside the grid meets
    // no box in a cell: the grid covers every box not on the wide list).
    const btScalar xa = std::min(from.x(), to.x()), xb = std::max(from.x(), to.x());
    const btScalar za = std::min(from.z(), to.z()), zb = std::max(from.z(), to.z());
    const bool overGrid = xb >= x0_ && za <= z0_ + cell_ * nz_ && zb >= z0_ && xa <= x0_ + cell_ * nx_;
    int cx0 = 0, cx1 = -1, cz0 = 0, cz1 = -1;
    if (overGrid) {
        cx0 = CellOf(xa, x0_, nx_);
        cx1 = CellOf(xb, x0_, nx_);
        cz0 = CellOf(za, z0_, nz_);
        cz1 = CellOf(zb, z0_, nz_);
        if ((cx1 - cx0 + 1) * (cz1 - cz0 + 1) > kMaxRayCells) return false;
    }
    // A box lies in a cell once and the wide ones in none, so a ray over one cell meets each box
    // once; over several, a box that spans them is stamped to be looked at only once.
    const bool stamped = cx1 > cx0 || cz1 > cz0;
    if (stamped && ++ray_ == 0) { // the stamps wrapped: start them afresh
        std::fill(seen_.begin(), seen_.end(), 0u);
        ray_ = 1;
    }
    const RayTerms ray(from, to);
    // Takes the box when the segment meets it, by Bullet's test; false when `out` is full.
    auto take = [&](int index) __attribute__((always_inline)) {
        if (stamped) {
            auto& stamp = seen_[static_cast<std::size_t>(index)];
            if (stamp == ray_) return true;
            stamp = ray_;
        }
        const Leaf& l = leaves_[static_cast<std::size_t>(index)];
        const btVector3 bounds[2] = {l.lo, l.hi};
        btScalar tmin = 1;
        if (!btRayAabb2(from, ray.inverse, ray.signs, bounds, tmin, 0, ray.length)) return true;
        if (count == capacity) return false;
        out[count++] = &l;
        return true;
    };
    for (int index : wide_)
        if (!take(index)) return false;
    for (int z = cz0; z <= cz1; ++z)
        for (int x = cx0; x <= cx1; ++x) {
            const auto c = static_cast<std::size_t>(z * nx_ + x);
            for (int i = cellStart_[c], end = cellStart_[c + 1]; i < end; ++i)
                if (!take(cellItems_[static_cast<std::size_t>(i)])) return false;
        }
    // Bullet's order (a handful of boxes: insertion is quickest).
    for (int i = 1; i < count; ++i) {
        const Leaf* l = out[i];
        int j = i;
        for (; j > 0 && out[j - 1]->rank > l->rank; --j)
            out[j] = out[j - 1];
        out[j] = l;
    }
    return true;
}

} // namespace engine
