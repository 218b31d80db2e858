// Transform: the kept world pose, children and paths; the watches that follow changes.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime_impl.h"
#include "engine/core/transform_watch.h"

namespace engine {

namespace {
Vector3 DivideScale(Vector3 v, Vector3 s) {
    // A zero scale flattens that axis: there is no inverse, so the axis reads 0.
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
}  // namespace

// Unwatch unlinks the head watch, which is what moves the loop on; a watch left linked would keep
// a pointer to a destroyed transform.
Transform::~Transform() {
    while (watches_ != nullptr) watches_->Unwatch();
}

// Several setters in a row walk the subtree once, since a stale transform returns at once. That
// relies on Recompute refreshing the parent before it clears its own flag, so nothing below a
// stale transform is up to date. The stamp too moves only on the step from fresh to stale, which
// is why worldStamp refreshes before it returns the number.
void Transform::Changed() {
    if (stale_) return;
    stale_ = true;
    ++stamp_;
    for (TransformWatch* w = watches_; w != nullptr; w = w->next_) {
        // A read between two changes makes the transform fresh again while its watch is still
        // queued. A second Push would overwrite queuedAt_, and Forget could no longer find the
        // first entry.
        if (w->queuedAt_ < 0) w->list_->Push(*w);
    }
    for (Transform* child : children_) child->Changed();
}

// Runs from const reads, hence the mutable world_ and stale_. A stale chain is brought up to date
// from the topmost stale ancestor down, through the recursion in parent_->Refresh().
void Transform::Recompute() const {
    // The columns of this level's rotation (q * axis, written out) scaled by the local scale.
    const Quaternion& q = localRotation_;
    const Vector3 s = localScale_;
    const Vector3 x{(1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * s.x, 2.0f * (q.x * q.y + q.w * q.z) * s.x,
                    2.0f * (q.x * q.z - q.w * q.y) * s.x};
    const Vector3 y{2.0f * (q.x * q.y - q.w * q.z) * s.y, (1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * s.y,
                    2.0f * (q.y * q.z + q.w * q.x) * s.y};
    const Vector3 z{2.0f * (q.x * q.z + q.w * q.y) * s.z, 2.0f * (q.y * q.z - q.w * q.x) * s.z,
                    (1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * s.z};
    if (parent_ == nullptr) {
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
        world_.axisX = x;
        world_.axisY = y;
        world_.axisZ = z;
    } else {
        parent_->Refresh();
        const World& p = parent_->world_;
        world_.position = parent_->TransformPoint(localPosition_);
        world_.rotation = p.rotation * localRotation_;
        world_.scale = Vector3::Scale(p.scale, localScale_);
        // Sending the axes through the parent's axes keeps the skew that a rotation and a scale
        // cannot express. Under a parent scaled (2, 1, 1), a child turned 90 degrees about z gets
        // axisY (-2, 0, 0) and axisX (0, 1, 0), while world_.scale still reads (2, 1, 1).
        world_.axisX = parent_->TransformVector(x);
        world_.axisY = parent_->TransformVector(y);
        world_.axisZ = parent_->TransformVector(z);
    }
    stale_ = false;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(world) : world);
}

// Undoes the product in Recompute: world = parent * local, so local = inverse(parent) * world. The
// order of the factors matters.
void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Refresh();
    return world_.position + TransformVector(local);
}

// Undoes one level at a time, from the root down to this transform, in the reverse order of
// Recompute: position, rotation, then scale. With local position (10, 0, 0), scale 2 and no
// rotation, x = 14 becomes 4, then 2. It works from local values alone, so it refreshes nothing
// and stays right under skewed parents.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    return DivideScale(Quaternion::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Refresh();
    return world_.axisX * local.x + world_.axisY * local.y + world_.axisZ * local.z;
}

// TransformDirection rotates without scaling, so a Self move covers delta's own length in world
// units whatever the scale.
void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space space) {
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    if (space == Space::Self) SetLocalRotation(localRotation_ * Quaternion::Euler(eulers));
    else SetRotation(Quaternion::Euler(eulers) * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    RuntimeAccess::SetParent(this, parent, worldPositionStays);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Each part takes the first child of that name and never goes back: with two children named "A",
// "A/B" searches only the first. One trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return const_cast<Transform*>(at);
}

// The index is the place in the finished list, clamped to its ends. Moving A to 2 in A B C D
// erases it first (B C D), then inserts at 2: B C A D. A move to the present place returns before
// anything counts as a change.
void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& list = parent_->children_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    const int clamped = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (list.begin() + clamped == it) return;
    list.erase(it);
    list.insert(list.begin() + clamped, this);
    // The order is part of what a watcher may draw (later siblings on top).
    Changed();
    // The order belongs to the parent's children list, so the shared counter moves if the parent
    // is watched; Changed itself does not touch that counter.
    parent_->NoteChangeIfWatched();
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->childCount() - 1);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

// Tests children_ afresh on each pass because SetParent alters that vector; iterators into it
// would not survive.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

// ---- watches ------------------------------------------------------------------------------------

void TransformWatch::Watch(Transform& transform, TransformChangeList& list) {
    // Watching the same pair again keeps the watch's place in the queue, so a change not yet
    // drained is not lost.
    if (transform_ == &transform && list_ == &list) return;
    Unwatch();
    transform_ = &transform;
    next_ = transform.watches_;
    transform.watches_ = this;
    list_ = &list;
    listNext_ = list.watches_;
    if (listNext_ != nullptr) listNext_->listPrev_ = this;
    list.watches_ = this;
    // Seen as it is now: the next change queues the watch.
    transform.Refresh();
}

void TransformWatch::Unwatch() {
    // A watch is linked twice: singly among the transform's watches, which takes a walk to unlink,
    // and doubly among the list's, which does not.
    if (transform_ == nullptr) return;
    for (TransformWatch** link = &transform_->watches_; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    // Must come while list_ is still set; an entry left behind would have Drain follow a pointer
    // to a watch that may be gone.
    if (queuedAt_ >= 0) list_->Forget(*this);
    if (listPrev_ != nullptr) listPrev_->listNext_ = listNext_;
    else list_->watches_ = listNext_;
    if (listNext_ != nullptr) listNext_->listPrev_ = listPrev_;
    transform_ = nullptr;
    list_ = nullptr;
    next_ = listPrev_ = listNext_ = nullptr;
}

TransformChangeList::~TransformChangeList() {
    while (watches_ != nullptr) watches_->Unwatch();
}

void TransformChangeList::Push(TransformWatch& w) {
    w.queuedAt_ = static_cast<std::int32_t>(queued_.size());
    queued_.push_back(&w);
}

// queuedAt_ does not say which vector it indexes, so both are tried and the pointer comparison
// decides. The entry is nulled rather than erased, which keeps the indices of the other watches
// and of a Drain in progress valid.
void TransformChangeList::Forget(TransformWatch& w) {
    const auto at = static_cast<std::size_t>(w.queuedAt_);
    for (std::vector<TransformWatch*>* list : {&queued_, &draining_}) {
        if (at < list->size() && (*list)[at] == &w) (*list)[at] = nullptr;
    }
    w.queuedAt_ = -1;
}

}  // namespace engine
