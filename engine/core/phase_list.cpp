// PhaseList: the components of one frame phase in their order.
#include <algorithm>

#include "engine/core/runtime_impl.h"

namespace engine {

namespace {
// Lower order first, then lower seq: (0, 5) comes before (1, 2), and (1, 2) before (1, 3).
bool Before(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
}  // namespace

void PhaseList::Insert(const Entry& e) {
    auto it = std::upper_bound(entries_.begin(), entries_.end(), e, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.seq, b.order, b.seq);
    });
    entries_.insert(it, e);
}

void PhaseList::Add(GameBehaviour* c, int order, std::uint64_t seq) {
    // During a walk an insert would shift the entries or move their storage, so newcomers wait in
    // pending_.
    if (iterating_)
        pending_.push_back({order, seq, c});
    else
        Insert({order, seq, c});
}

void PhaseList::Remove(GameBehaviour* c, int order, std::uint64_t seq) {
    const Entry key{order, seq, c};
    // Finds the entry by binary search, so order and seq must be the ones given to Add. A hole
    // keeps both values, which leaves the list sorted for later searches.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key, [](const Entry& a, const Entry& b) {
        return Before(a.order, a.seq, b.order, b.seq);
    });
    if (it != entries_.end() && it->c == c) {
        if (iterating_) {
            it->c = nullptr;
            holes_ = true;
        } else {
            entries_.erase(it);
        }
        return;
    }
    // Entries still waiting are in order of arrival, not sorted, hence the plain scan by pointer.
    for (auto p = pending_.begin(); p != pending_.end(); ++p) {
        if (p->c == c) {
            pending_.erase(p);
            return;
        }
    }
}

void PhaseList::Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.c == nullptr; });
    holes_ = false;
}

void PhaseList::MergePending() {
    // Calls Insert directly, which ignores iterating_, so it belongs after the walk.
    for (const Entry& e : pending_) Insert(e);
    pending_.clear();
}

}  // namespace engine
