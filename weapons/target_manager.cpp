#include "weapons/target_manager.h"

namespace vc {

Vector3 TargetManager::TargetLocalOffset() const {
    const Transform* target = AutoAimTarget.get();
    if (target == nullptr) return Vector3::zero();
    return target->TransformDirection(autoAimOffset);
}

void TargetManager::Awake() {
    instance.Keep(this);
}

void TargetManager::OnDestroy() {
    instance.Forget(this);
}

}  // namespace vc
