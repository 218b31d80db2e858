/*
 * Carries out each cheat by changing the value in the manager that owns it, so the panel keeps no
 * progress of its own. Awake shows or hides the panel by the developer keys, and Start finds the
 * transform that Teleport moves.
 */
#include "shop_ui/cheat_manager.h"

#include "characters/level_manager.h"
#include "characters/player_info_manager.h"
#include "characters/player_interactions_manager.h"
#include "characters/stats/stats_manager.h"
#include "engine/core/log.h"
#include "engine/input/input_devices.h"
#include "engine/physics/physics.h"
#include "engine/storage/player_prefs.h"
#include "framework/flow/game_manager.h"

namespace vc {

void CheatManager::Awake() {
    if (GameObject* panel = cheatPanel.get()) panel->SetActive(InputDevices::developerKeys());
}

void CheatManager::Start() {
    // A transform assigned beforehand wins. Otherwise the player entity's is taken, and the
    // facade's Player only when there is no entity.
    if (!player) {
        if (const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance()) {
            if (HitEntity* entity = interactions->PlayerEntity())
                player = &entity->transform();
            else
                player = interactions->Player;
        }
    }
}

void CheatManager::AddExperience() {
    if (LevelManager* levels = LevelManager::Instance()) levels->AddExperience(expForAdd, false);
}

void CheatManager::AddHealth() {
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    HitEntity* entity = interactions != nullptr ? interactions->PlayerEntity() : nullptr;
    if (entity == nullptr) return;
    const float amount = static_cast<float>(healthForAdd);
    entity->Health.Setup(amount, amount);
}

void CheatManager::ResetStamina() {
    if (StatsManager* stats = StatsManager::Instance()) stats->stamina.Setup();
}

void CheatManager::AddMoney() {
    PlayerInfoManager::SetMoney(PlayerInfoManager::Money() + moneyForAdd);
    // Stores the total read back after SetMoney, so the saved number is the balance the setter
    // settled on.
    PlayerPrefs::SetInt("Money", PlayerInfoManager::Money());
}

void CheatManager::AddGems() {
    PlayerInfoManager::SetGems(PlayerInfoManager::Gems() + GemsForAdd);
}

void CheatManager::CompleteTask() {
    // No quest can be marked yet.
    if (GameManager::ShowDebugs) Log::Info("no marked qwest");
}

void CheatManager::Teleport() {
    const Transform* mark = teleportMark.get();
    Transform* target = player.get();
    if (mark == nullptr || target == nullptr) return;
    RaycastHit hit;
    // The ray starts 1000 units above the mark and points straight down: a mark at height 5 casts
    // from 1005. The player is put where it hits, and stays in place when it hits nothing.
    if (Physics::Raycast(mark->position() + Vector3(0, 1000, 0), Vector3::down(), hit))
        target->SetPosition(hit.point);
}

}  // namespace vc
