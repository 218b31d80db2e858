#pragma once
// PlayerManager: which character the player controls; so far the default character's weapon
// controller, which the progress manager winds down on quit.
#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "weapons/weapon_controller.h"

namespace vc {

class PlayerManager : public GameBehaviour {
public:
    // The scene's player manager; null when there is none.
    static PlayerManager* instance() { return instance_; }

    WeaponController* DefaultWeaponController() const;
    void SetDefaultWeaponController(WeaponController* controller);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<PlayerManager> instance_;
    Ref<WeaponController> defaultWeaponController_;
};

}  // namespace vc
