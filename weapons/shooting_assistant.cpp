/*
 * Performs the recorded attack while an animation state runs. Entering the state looks up the
 * controller once, sets the playback speed and lowers the flag; an update that finds the flag down
 * calls AttackWithWeapon and raises it.
 */
#include "weapons/shooting_assistant.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "weapons/weapon_controller.h"

namespace vc {

void ShootingAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)stateInfo, (void)layerIndex;
    if (weaponController == nullptr) {
        // The controller sits on the character's root, the animator on it or on its model.
        WeaponController* found = animator.GetComponent<WeaponController>();
        if (found == nullptr) found = animator.GetComponentInParent<WeaponController>();
        weaponController = found;
        if (found == nullptr) Log::Error("Can't find WeaponController");
    }
    if (const WeaponController* controller = weaponController.get()) {
        // A one-second clip then lasts one attack delay.
        const Weapon* weapon = controller->CurrentWeapon();
        // The guard keeps the division finite: a delay of 0.25 s gives a speed of 4.
        if (weapon != nullptr && weapon->AttackDelay > 0.0f && animator.HasParameter(ShootSpeedParameter))
            animator.SetFloat(ShootSpeedParameter, 1.0f / weapon->AttackDelay);
    }
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                      int layerIndex) {
    (void)animator, (void)layerIndex;
    if (!shooted) {
        if (WeaponController* controller = weaponController.get()) controller->AttackWithWeapon();
        shooted = true;
    }
    // Past 0.9 the flag drops again right after the request, so the following update attacks anew.
    if (stateInfo.normalizedTime > 0.9f) shooted = false;
}

}  // namespace vc
