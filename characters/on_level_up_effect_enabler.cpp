/*
 * Hides the effect at start and shows it when LevelManager raises OnLevelUpAction, holding the
 * subscription's id from Awake until OnDestroy.
 */
#include "characters/on_level_up_effect_enabler.h"

#include "characters/level_manager.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/log.h"

namespace vc {

void OnLevelUpEffectEnabler::Awake() {
    if (GameObject* effect = Effect.get()) effect->SetActive(false);
    LevelManager* levels = LevelManager::Instance();
    if (levels == nullptr) {
        Log::Error("OnLevelUpEffectEnabler: no LevelManager, the level-up effect stays off");
        return;
    }
    levelManager_ = Ref<LevelManager>(levels);
    levelUpId_ = levels->OnLevelUpAction.Add([this] { Activate(); });
}

// The subscribed lambda captures this, so it has to be removed before the object goes. The id is
// still -1 if Awake found no LevelManager, and the manager itself may already be gone.
void OnLevelUpEffectEnabler::OnDestroy() {
    if (LevelManager* levels = levelManager_.get(); levels != nullptr && levelUpId_ >= 0)
        levels->OnLevelUpAction.Remove(levelUpId_);
    levelUpId_ = -1;
}

void OnLevelUpEffectEnabler::Activate() {
    if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
        interactions != nullptr && interactions->inVehicle)
        return;
    if (GameObject* effect = Effect.get()) effect->SetActive(true);
}

}  // namespace vc
