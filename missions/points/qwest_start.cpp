#include "missions/points/qwest_start.h"

#include "characters/character_sensor.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "framework/flow/game_manager.h"
#include "framework/pool/pool_manager.h"
#include "missions/game_event_manager.h"
#include "missions/player_path.h"

namespace vc {

void QwestStart::OnEnable() {
    placedAt_ = Time::fixedTime();
    PlayerPath::SetDestination(&transform());
}

void QwestStart::OnDisable() {
    IgnoreWhoIsInside = false;
}

void QwestStart::OnTriggerExit(Collider* other) {
    if (IgnoreWhoIsInside && other != nullptr && other->GetComponent<CharacterSensor>() != nullptr)
        IgnoreWhoIsInside = false;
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
    // He stood in it when it was placed: only walking in again starts the quest.
    if (IgnoreWhoIsInside && Time::fixedTime() <= placedAt_ + 1.5f * Time::fixedDeltaTime()) return;
    IgnoreWhoIsInside = false;
    if (GameManager::ShowDebugs) Log::Info("trigger");
    const Ref<GameObject> self(gameObject());
    if (manager != nullptr) manager->StartQwest(Qwest);
    // Given back even when the quest could not start: it waits to be placed again.
    if (GameObject* object = self.get()) PoolManager::Instance()->ReturnToPool(object);
}

}  // namespace vc
