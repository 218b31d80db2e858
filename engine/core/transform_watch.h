#pragma once
// Following the transforms that move. A system that mirrors world poses (the physics world's
// colliders, a renderer's instances) derives its record of one transform from TransformWatch and
// watches that transform for one of its TransformChangeLists. The first change of the world pose
// after the list was drained (the transform's own, or any of its parents') puts the watch on the
// list, so the system visits only what moved and a transform that stands still costs it nothing.
// Destroying the watch, the transform or the list ends the watch; nothing allocates once a list has
// grown to its busiest size.
#include <cstdint>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

class TransformWatch {
public:
    TransformWatch() = default;
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    ~TransformWatch() { Unwatch(); }

    // Follows 'transform' for 'list' from its present pose on, instead of what it followed before.
    void Watch(Transform& transform, TransformChangeList& list);
    void Unwatch();
    Transform* watched() const { return transform_; }
    bool queued() const { return queuedAt_ >= 0; }

private:
    Transform* transform_ = nullptr;
    TransformChangeList* list_ = nullptr;
    TransformWatch* next_ = nullptr;      // the next watch on the same transform
    TransformWatch* listPrev_ = nullptr;  // the list's other watches
    TransformWatch* listNext_ = nullptr;
    std::int32_t queuedAt_ = -1;  // place on the list while queued

    friend class Transform;
    friend class TransformChangeList;
};

class TransformChangeList {
public:
    TransformChangeList() = default;
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;
    ~TransformChangeList();

    // Calls f(watch) once for every watch queued since the last drain, with its transform's world
    // pose brought up to date. Changes made meanwhile (by f too) queue for the next drain.
    template <class F>
    void Drain(F&& f) {
        draining_.swap(queued_);
        for (std::size_t i = 0; i < draining_.size(); ++i) {
            TransformWatch* w = draining_[i];
            if (w == nullptr) continue;  // unwatched while queued
            draining_[i] = nullptr;
            w->queuedAt_ = -1;
            // Seen up to date, so its next change queues it again.
            w->transform_->Refresh();
            f(*w);
        }
        draining_.clear();
    }

private:
    void Push(TransformWatch& w);
    void Forget(TransformWatch& w);

    TransformWatch* watches_ = nullptr;  // every watch for this list, queued or not
    std::vector<TransformWatch*> queued_;
    std::vector<TransformWatch*> draining_;  // kept apart so a drain can queue for the next one

    friend class Transform;
    friend class TransformWatch;
};

}  // namespace engine
