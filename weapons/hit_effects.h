#pragma once
// BloodHitEffect and SparksHitEffect: the scene's two hit bursts, each one particle emitter moved to
// where a hit lands; a hit on flesh bleeds, a hit on metal sparks.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace engine {
class ParticleSystem;
}

namespace vc {

class HitBurst : public GameBehaviour {
public:
    int BurstCount = 12;
    // Bursts emitted so far (what a headless run can see of them).
    int Emitted() const { return emitted_; }
    void Emit(Vector3 pos);

protected:
    void Awake() override;

private:
    Ref<ParticleSystem> particles_;
    int emitted_ = 0;
};

class BloodHitEffect : public HitBurst {
public:
    static inline SceneInstance<BloodHitEffect> Instance;
    // A burst object with its emitter under 'parent'.
    static BloodHitEffect* Create(GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override { Instance.Forget(this); }
};

class SparksHitEffect : public HitBurst {
public:
    static inline SceneInstance<SparksHitEffect> Instance;
    static SparksHitEffect* Create(GameObject* parent);

protected:
    void Awake() override;
    void OnDestroy() override { Instance.Forget(this); }
};

}  // namespace vc
