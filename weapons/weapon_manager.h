#pragma once
// WeaponManager: the scene's shared shot effects: the one muzzle flash light, the three muzzle
// effects and the trace, lent to whichever gun fires; and the weapon choice panel.
#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "weapons/weapon_types.h"

namespace engine {
class Light;
}  // namespace engine

namespace vc {

class GunSFX;

class WeaponManager : public GameBehaviour {
public:
    static inline SceneInstance<WeaponManager> Instance;

    Ref<Light> FlashLight;
    Ref<GunSFX> GunShotSfx;
    Ref<GunSFX> LaserShotSfx;
    Ref<GunSFX> AlternativeLaserShotSfx;
    bool DoFlash = true;
    float FlashDuration = 0.1f;
    Ref<GameObject> chooseWeaponPanel;
    float flashTimeout = 0.0f;
    bool isFlashing = false;

    // Every ranged shot of any holder: the flash at the muzzle and the muzzle effect of that type.
    void StartShootSFX(Transform* parent, ShotSFXType type);
    void StopShootSFX();
    GunSFX* GetShotSFX(ShotSFXType type) const;
    // Takes the light and the effects back under the manager (the player's model is switched).
    void ResetShootSFX();
    void StartTraceSfx(Transform* parent, GameObject* traceSfx, Vector3 shootDirection, float traceLength);
    void CloseWeaponPanel();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
};

}  // namespace vc
