#include "world/driver_status.h"

#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"

namespace vc {

void DriverStatus::Init(GameObject* driver, bool vulnerable) {
    Driver = driver;
    Vulnerable = vulnerable;
    Initialization(true);
    HitEntity* own = driver != nullptr ? driver->GetComponent<HitEntity>() : nullptr;
    if (own == nullptr) return;
    Faction = own->Faction;
    Health.Setup(own->Health.Current, own->Health.Max);
    Defence.Set(own->Defence);
}

void DriverStatus::OnDie(DamageType damageType) {
    const bool wasDead = Dead;
    HitEntity::OnDie(damageType);
    if (wasDead) return;
    const PlayerManager* players = PlayerManager::Instance();
    GameObject* driver = Driver.get();
    if (players == nullptr || driver == nullptr || players->PlayerEntity() == nullptr) return;
    if (players->PlayerEntity()->gameObject() != driver) return;
    if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
        interactions->DieInCar();
}

}  // namespace vc
