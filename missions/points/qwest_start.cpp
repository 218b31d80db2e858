#include "missions/points/qwest_start.h"

#include "characters/character_sensor.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "framework/flow/game_manager.h"
#include "framework/pool/pool_manager.h"
#include "missions/game_event_manager.h"
#include "missions/player_path.h"

namespace vc {

void QwestStart::OnEnable() {
    PlayerPath::SetDestination(&transform());
}

void QwestStart::OnTriggerEnter(Collider* other) {
    GameEventManager* manager = GameEventManager::Instance();
    if (manager != nullptr && manager->CurrentTimeQwest != nullptr) return;
    const CharacterSensor* sensor = other != nullptr ? other->GetComponent<CharacterSensor>() : nullptr;
    if (sensor == nullptr) return;
    const PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance();
    if (interactions != nullptr && interactions->inVehicle) return;
    // He got out of a vehicle in here: only walking in starts the quest.
    if (sensor->JustLeftVehicle()) return;
    if (GameManager::ShowDebugs) Log::Info("trigger");
    const Ref<GameObject> self(gameObject());
    if (manager != nullptr) manager->StartQwest(Qwest);
    // Given back even when the quest could not start: it waits to be placed again.
    if (GameObject* object = self.get()) PoolManager::Instance()->ReturnToPool(object);
}

}  // namespace vc
