#pragma once
// GunSFX: one muzzle effect: the particle systems among its children, played together where a shot
// leaves a muzzle.
#include <vector>

#include "engine/prelude.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace vc {

class GunSFX : public GameBehaviour {
public:
    std::vector<Ref<ParticleSystem>> emmiters;
    // Particles each emitter puts out per shot.
    int BurstCount = 8;

    // Moves to pos, turns its forward axis to the direction and plays every emitter.
    void Emit(Vector3 pos, Vector3 direction);

protected:
    void Awake() override;
};

}  // namespace vc
