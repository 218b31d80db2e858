#include "characters/player_manager.h"

#include "weapons/weapon_controller.h"

namespace vc {

WeaponController* PlayerManager::DefaultWeaponController() const {
    return defaultWeaponController_.get();
}

void PlayerManager::SetDefaultWeaponController(WeaponController* controller) {
    defaultWeaponController_ = Ref<WeaponController>(controller);
}

void PlayerManager::Awake() {
    instance_.Keep(this);
}

void PlayerManager::OnDestroy() {
    instance_.Forget(this);
}

}  // namespace vc
