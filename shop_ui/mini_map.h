#pragma once
// MiniMap: the game scene's minimap. So far what it centres on (Target: the player on foot, the
// vehicle while the player drives) and the user's mark; drawing the map and its marks comes with the
// map itself.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class MiniMap : public GameBehaviour {
public:
    // The first one awake; null when none.
    static MiniMap* Instance() { return instance_.get(); }

    // What the minimap centres on.
    Ref<Transform> Target;
    // The mark the user set on the full map.
    Ref<GameObject> UserMark;

    // Centres on the player again (PlayerInteractionsManager's); no target without a player.
    void ResetTarget();

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<MiniMap> instance_;
};

}  // namespace vc
