#pragma once
// FlankHit: the player's stealth takedown. So far the links others read: the enemy last noticed, the
// takedown button, the stealth prompt and the player's model (hidden while a takedown plays, shown
// again by a ragdoll or a death that cuts it short); the trigger, the takedown scene and its hit come
// with the takedown itself.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class FlankHit : public GameBehaviour {
public:
    // The first one awake (later ones keep it); null when none.
    static FlankHit* Instance() { return instance_.get(); }

    // The id of the enemy last noticed by the takedown trigger.
    int CurrentEnemyId = 0;
    Ref<GameObject> Flank_Btn, StealthAction, RootModel;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<FlankHit> instance_;
};

}  // namespace vc
