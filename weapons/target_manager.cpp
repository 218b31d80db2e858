#include "weapons/target_manager.h"

namespace vc {

Vector3 TargetManager::TargetLocalOffset() const {
    const Transform* target = AutoAimTarget.get();
    if (target == nullptr) return Vector3::zero();
    return target->TransformDirection(autoAimOffset);
}

void TargetManager::Awake() {
    Instance.Keep(this);
}

void TargetManager::OnDestroy() {
    Instance.Forget(this);
}

}  // namespace vc
