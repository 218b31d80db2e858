#pragma once
// Transform: position, rotation and scale of a game object relative to its parent, and the ordered
// children. The world pose is kept with each transform and recomputed from the parent's only after a
// change: setting a local value, a world value, the parent or the sibling order marks the transform and
// everything below it, and the next read brings it up to date. Systems that mirror world poses follow
// the changes through TransformWatch (transform_watch.h); a change of activation or layer reaches
// them the same way. The UI, which must also hear of changes to its elements' children lists, counts
// every change of the elements it watches in one shared counter (Watch, below).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

enum class Space { World, Self };

class TransformWatch;
class TransformChangeList;

class Transform final : public Component {
public:
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        if (watched_ && !(p == localPosition_)) NoteWatchedChange();
        localPosition_ = p;
        Changed();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        if (watched_ && !(q == localRotation_)) NoteWatchedChange();
        localRotation_ = q;
        Changed();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        if (watched_ && !(s == localScale_)) NoteWatchedChange();
        localScale_ = s;
        Changed();
    }
    Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const {
        Refresh();
        return world_.position;
    }
    void SetPosition(Vector3 world);
    Quaternion rotation() const {
        Refresh();
        return world_.rotation;
    }
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    // Product of the scales up the chain (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const {
        Refresh();
        return world_.scale;
    }
    // A number that moves on whenever the world pose may have changed since it was read: whoever
    // keeps it with the pose it read can tell later, by comparing, whether to read again.
    std::uint32_t worldStamp() const {
        Refresh();
        return stamp_;
    }

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    Transform* parent() const { return parent_; }
    // Re-parenting keeps the world pose when asked, else keeps the local values. Changes
    // activeInHierarchy (and calls OnEnable/OnDisable) as the new parent dictates.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    // Null outside [0, childCount).
    Transform* GetChild(int index) const;
    // A child by name or by path ("Canvas/Game/Controls"), inactive ones included.
    Transform* Find(std::string_view path) const;
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    const std::vector<Transform*>& children() const { return children_; }

    // A watched transform (the UI watches the elements it lays out and draws) counts every change of
    // its local pose, its parent, its children or their order, and its object's activation in one
    // counter shared by all, so the watcher learns of changes without visiting its elements each
    // frame. Nothing else pays for it.
    void Watch() { watched_ = true; }
    // The current Runtime's count.
    static std::uint64_t watchedChanges() { return detail::CurrentState().watchedTransformChanges; }
    // Counts a change the transform cannot see itself (its object's activation); no-op unless watched.
    void NoteChangeIfWatched() {
        if (watched_) NoteWatchedChange();
    }

private:
    static void NoteWatchedChange() { ++detail::CurrentState().watchedTransformChanges; }

    Transform() = default;
    // Copies the local pose only; Instantiate links parents and children itself.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    // The world pose of this transform and of everything below it is out of date (or, from the
    // object model, their activation or the object's layer changed): each is recomputed when next
    // read and its watches are queued. Stops where it already was: below a stale transform
    // everything is stale and every watch already queued.
    void Changed();
    void Refresh() const {
        if (stale_) Recompute();
    }
    void Recompute() const;

    struct World {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale = Vector3::one();
        // Images of the local axes: rotation and scale of every level down to this one.
        Vector3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};
    };

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable World world_;
    mutable bool stale_ = true;
    std::uint32_t stamp_ = 0;
    TransformWatch* watches_ = nullptr;
    bool watched_ = false;

    friend class GameObject;
    friend class Runtime;
    friend struct RuntimeAccess;
    friend class TransformWatch;
    friend class TransformChangeList;
};

}  // namespace engine
