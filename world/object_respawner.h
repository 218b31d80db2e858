#pragma once
// ObjectRespawner: a marker that keeps one pooled object alive at its place. When it is enabled and
// no copy it placed is out of the pool, it takes one of ObjectPrefab at its own position and rotation;
// the copy's return to the pool frees the marker for the next enabling.
#include "engine/prelude.h"

namespace vc {

class ObjectRespawner : public GameBehaviour {
public:
    // The template of the object the marker keeps alive.
    Ref<GameObject> ObjectPrefab;

    // The copy placed by this marker while it is out of the pool, else null.
    GameObject* Current() const { return controlledObject.get(); }

protected:
    void OnEnable() override;

private:
    Ref<GameObject> controlledObject;
};

}  // namespace vc
