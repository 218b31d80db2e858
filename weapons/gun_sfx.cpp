/*
 * Gathers the child particle systems once on waking, inactive ones included, then fires that list
 * from each shot's position.
 */
#include "weapons/gun_sfx.h"

#include "engine/render/particle_system.h"

namespace vc {

void GunSFX::Awake() {
    emmiters.clear();
    for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>(true))
        emmiters.emplace_back(system);
}

void GunSFX::Emit(Vector3 pos, Vector3 direction) {
    transform().SetPosition(pos);
    // A zero vector gives no facing, so the last rotation stays.
    if (direction.SqrMagnitude() > 0.0f) transform().SetRotation(Quaternion::LookRotation(direction));
    for (const Ref<ParticleSystem>& emitter : emmiters) {
        if (ParticleSystem* system = emitter.get()) system->Emit(BurstCount);
    }
}

}  // namespace vc
