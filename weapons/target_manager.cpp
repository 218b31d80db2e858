#include "weapons/target_manager.h"

namespace vc {

Vector3 TargetManager::TargetLocalOffset() const {
    const Transform* target = AutoAimTarget.get();
    if (target == nullptr) return Vector3::zero();
    return target->TransformDirection(autoAimOffset);
}

void TargetManager::Awake() { instance = this; }

void TargetManager::OnDestroy() {
    if (instance.get() == this) instance.Reset();
}

}  // namespace vc
