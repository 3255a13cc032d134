#pragma once
// The local poses of a Transform and its ancestors, as they were when last noted. A static
// collider's world pose is a function of exactly these, so while they match it cannot have moved
// and the step skips working its world pose out again (a walk up the hierarchy per collider).
// Poses are compared bit for bit: the same bits give the same matrices, while equal values need
// not (a zero's sign carries through the sums).
#include "engine/core/transform.h"

#include <array>
#include <cstring>

namespace engine {

class LocalPoseChain {
public:
    // Notes the chain from `t` up to its root; a chain deeper than kDepth is never taken as matching.
    void Note(const Transform& t) {
        count_ = 0;
        complete_ = false;
        for (const Transform* at = &t; at; at = at->parent()) {
            if (count_ == kDepth) return;
            links_[static_cast<std::size_t>(count_++)] = Link::Of(*at);
        }
        complete_ = true;
    }
    // Whether the last Note reached the root (a deeper chain is never taken as matching).
    bool complete() const { return complete_; }
    // True when `t` and every ancestor hold the local pose and parent they had when noted.
    bool Matches(const Transform& t) const {
        if (!complete_) return false;
        const Transform* at = &t;
        for (int i = 0; i < count_; ++i, at = at->parent())
            if (!at || !links_[static_cast<std::size_t>(i)].Same(*at)) return false;
        return at == nullptr;
    }

private:
    static constexpr int kDepth = 4;
    struct Link {
        const Transform* self = nullptr;
        const Transform* parent = nullptr;
        Vector3 position{0.f};
        Quaternion rotation{1.f, 0.f, 0.f, 0.f};
        Vector3 scale{1.f};
        static Link Of(const Transform& t) {
            return {&t, t.parent(), t.localPosition(), t.localRotation(), t.localScale()};
        }
        bool Same(const Transform& t) const {
            const Vector3 p = t.localPosition(), s = t.localScale();
            const Quaternion q = t.localRotation();
            return self == &t && parent == t.parent() && std::memcmp(&position, &p, sizeof p) == 0 &&
                   std::memcmp(&rotation, &q, sizeof q) == 0 && std::memcmp(&scale, &s, sizeof s) == 0;
        }
    };
    std::array<Link, kDepth> links_{};
    int count_ = 0;
    bool complete_ = false;
};

} // namespace engine
