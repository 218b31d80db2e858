#include "characters/death/player_die_manager.h"

#include <cstdlib>
#include "characters/player/player.h"
#include "engine/core/time.h"
#include "world/factions/factions_manager.h"

namespace vc {

void PlayerDieManager::Awake() {
    instance_.Keep(this);
}

void PlayerDieManager::OnPlayerDie() {
    if (deadEventTriggered) return;
    deadEventTriggered = true;
    // Death wipes the slate with the police and those who stand with them.
    if (FactionsManager* factions = FactionsManager::InstanceOrNull()) {
        factions->ChangePlayerRelations(Faction::Police, Relations::Neutral);
        factions->ChangeFriendlyFactionsRelation(Faction::Police, Relations::Neutral);
    }
    PlayerDiedEvent.Invoke(Time::time());
    StartCoroutine(DeathRoutine());
}

Routine PlayerDieManager::DeathRoutine() {
    co_await WaitForSeconds{kResurrectDelay};
    RessurectPlayer();
    deadEventTriggered = false;
}

void PlayerDieManager::RessurectPlayer() {
    Player* player = Player::active();
    if (player == nullptr) return;
    player->Resurrect();
    Transform* point = HospitalRessurectPoint.get();
    if (point == nullptr) {
        if (GameObject* found = GameObject::Find(kHospitalPointName)) point = &found->transform();
    }
    if (point != nullptr) {
        player->transform().SetPosition(point->position());
        player->transform().SetRotation(point->rotation());
    }
    PlayerResurrectEvent.Invoke(Time::time());
}

GameObject* PlayerDieManager::GetSpecificRagdoll(DamageType lastDamageType) const {
    for (const RagdolChanger& changer : RagdolChangers) {
        if (changer.LastHitDamageType != lastDamageType || changer.ChangedRagdoll.empty()) continue;
        const int pick = std::rand() % static_cast<int>(changer.ChangedRagdoll.size());
        return changer.ChangedRagdoll[static_cast<std::size_t>(pick)].get();
    }
    return nullptr;
}

}  // namespace vc
