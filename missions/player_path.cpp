/*
 * Registers the scene's path in Awake, forgets it in OnDestroy, and lets static callers set its
 * destination through that shared instance.
 */
#include "missions/player_path.h"

namespace vc {

PlayerPath* PlayerPath::Instance() {
    return instance_.GetOrFind();
}

void PlayerPath::SetDestination(Transform* newDestination) {
    if (PlayerPath* path = Instance()) path->destination = Ref<Transform>(newDestination);
}

void PlayerPath::Awake() {
    instance_.KeepFirst(this);
}

void PlayerPath::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
