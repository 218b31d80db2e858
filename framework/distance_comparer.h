#pragma once
// DistanceComparer<T>: orders components by their distance to a point (the player), nearer first.
#include "engine/prelude.h"

namespace vc {

template <class T>
struct DistanceComparer {
    Vector3 playerPosition{};

    // Negative when a is nearer, positive when b is, 0 for equal distances. A missing component
    // counts as farther than any other.
    int Compare(const T* a, const T* b) const {
        if (a == nullptr || b == nullptr) return (a == nullptr) - (b == nullptr);
        const float da = (a->transform().position() - playerPosition).SqrMagnitude();
        const float db = (b->transform().position() - playerPosition).SqrMagnitude();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    // For std::sort and friends.
    bool operator()(const T* a, const T* b) const { return Compare(a, b) < 0; }
};

}  // namespace vc
