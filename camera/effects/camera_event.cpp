/*
 * Passes a trigger entry, whichever collider caused it, to Trigger, which gets the effect from the
 * manager and plays it.
 */
#include "camera/effects/camera_event.h"

#include "camera/effects/effect_manager.h"

namespace vc {

bool CameraEvent::Trigger() {
    EffectManager* manager = EffectManager::Instance();
    if (manager == nullptr) return false;
    CameraEffect* effect = manager->Create(Type);
    if (effect == nullptr) return false;
    effect->Play();
    return true;
}

void CameraEvent::OnTriggerEnter(Collider* other) {
    (void)other;
    Trigger();
}

}  // namespace vc
