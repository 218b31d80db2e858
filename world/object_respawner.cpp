/*
 * Takes a pooled copy when the marker is enabled and registers a callback on that copy's return,
 * which clears the marker's hold so that a later enabling can place another.
 */
#include "world/object_respawner.h"

#include "framework/pool/pool_manager.h"

namespace vc {

void ObjectRespawner::OnEnable() {
    GameObject* prefab = ObjectPrefab.get();
    if (prefab == nullptr || controlledObject.get() != nullptr) return;
    PoolManager* pool = PoolManager::Instance();
    GameObject* taken = pool->GetFromPool(prefab, transform().position(), transform().rotation());
    if (taken == nullptr) return;
    controlledObject = taken;
    pool->AddBeforeReturnEvent(
        taken, PoolManager::PoolEvent(this, [self = Ref<ObjectRespawner>(this),
                                             copy = Ref<GameObject>(taken)](GameObject*) {
            // The comparison keeps the return of an earlier copy from clearing a newer one.
            if (ObjectRespawner* marker = self.get(); marker != nullptr && marker->controlledObject == copy)
                marker->controlledObject.Reset();
        }));
}

}  // namespace vc
