#pragma once
// ObjectRespawner: a marker that keeps one pooled entity, pickup or collection item alive at its place.
// For now it holds the template it keeps alive; the respawning itself comes with the pickups and NPCs.
#include "engine/prelude.h"

namespace vc {

class ObjectRespawner : public GameBehaviour {
public:
    // The template of the object the marker keeps alive.
    Ref<GameObject> ObjectPrefab;
};

}  // namespace vc
