/*
 * Mirrors a driver's health while seated: Init copies it in, each hit writes it back, and a death
 * is reported only when the driver is the player.
 */
#include "world/driver_status.h"

#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"

namespace vc {

void DriverStatus::Init(GameObject* driver, bool vulnerable) {
    Driver = driver;
    Vulnerable = vulnerable;
    Initialization(true);
    // A pooled status is initialised once per get-in.
    if (healthHandler_ >= 0) OnHitEvent.Remove(healthHandler_);
    // -1 means no subscription, so the early return below leaves nothing for the next Init to
    // remove.
    healthHandler_ = -1;
    HitEntity* own = driver != nullptr ? driver->GetComponent<HitEntity>() : nullptr;
    if (own == nullptr) return;
    Faction = own->Faction;
    Health.Setup(own->Health.Current, own->Health.Max);
    Defence.Set(own->Defence);
    healthHandler_ = OnHitEvent.Add([this](HitEntity*) { PassHealthToDriver(); });
}

void DriverStatus::PassHealthToDriver() {
    GameObject* driver = Driver.get();
    HitEntity* own = driver != nullptr ? driver->GetComponent<HitEntity>() : nullptr;
    if (own == nullptr || own->Dead) return;
    // Applied as a difference: 60 here against 80 on the driver changes the driver by -20.
    own->Health.Change(Health.Current - own->Health.Current);
}

void DriverStatus::OnDie(DamageType damageType) {
    // Read before the base handling, so a repeated death does not call DieInCar again.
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
