#pragma once
// OnLevelUpEffectEnabler: shows the level-up effect on the player at each level-up (not while the
// player drives). The effect object switches itself off when it has played.
#include "engine/prelude.h"

namespace vc {

class LevelManager;

class OnLevelUpEffectEnabler : public GameBehaviour {
public:
    OnLevelUpEffectEnabler() = default;
    explicit OnLevelUpEffectEnabler(GameObject* effect) : Effect(effect) {}

    Ref<GameObject> Effect;

    void Activate();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<LevelManager> levelManager_;
    int levelUpId_ = -1;
};

}  // namespace vc
