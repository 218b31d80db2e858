#pragma once
// LevelManager: turns experience into player levels in the game scene. It keeps the threshold of the
// next level, grants an upgrade point per level-up and reports the new level to the game-event sink.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class LevelManager : public GameBehaviour {
public:
    LevelManager() = default;
    LevelManager(int expForFirstLevel, float percenOfExpForNextLevel)
        : ExpForFirstLevel(expForFirstLevel), PercenOfExpForNextLevel(percenOfExpForNextLevel) {}

    // The last one created; null once it is destroyed.
    static LevelManager* Instance() { return instance_; }

    int ExpForFirstLevel = 1000;
    float PercenOfExpForNextLevel = 0.1f;
    // The experience needed to leave the current level.
    int ExpForNextLevel = 0;
    Event<> OnLevelUpAction;

    void AddExperience(int exp, bool useVIPmult);
    void LevelUp();
    // The threshold of level lvl when level 0 needs exp.
    int CalculateExpForLvl(int lvl, int exp) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<LevelManager> instance_;
};

}  // namespace vc
