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
    BaseTask* task = Task;
    // Told before the return, so the task moves on (and may take a new point) first.
    if (IEvent* sink = IEvent::Current()) sink->PointReachedEvent(transform().position(), task);
    // Given back meanwhile, perhaps taken again for another task: no longer this use's to return.
    GameObject* object = self.get();
    if (object == nullptr || !object->activeSelf() || Task != task) return;
    Task = nullptr;
    PoolManager::Instance()->ReturnToPool(object);
}

}  // namespace vc
