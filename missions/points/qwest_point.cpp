#include "missions/points/qwest_point.h"

#include "characters/character_sensor.h"
#include "engine/physics/collider.h"
#include "framework/i_event.h"
#include "framework/pool/pool_manager.h"
#include "missions/player_path.h"

namespace vc {

void QwestPoint::OnEnable() {
    PlayerPath::SetDestination(&transform());
}

void QwestPoint::OnTriggerEnter(Collider* other) {
    if (other == nullptr || other->GetComponent<CharacterSensor>() == nullptr) return;
    const Ref<GameObject> self(gameObject());
    // Told before the return, so the task moves on (and may take a new point) first.
    if (IEvent* sink = IEvent::Current()) sink->PointReachedEvent(transform().position(), Task);
    GameObject* object = self.get();
    if (object == nullptr) return;
    Task = nullptr;
    PoolManager::Instance()->ReturnToPool(object);
}

}  // namespace vc
