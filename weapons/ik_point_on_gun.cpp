/*
 * Lends the player's left-hand target and elbow hint to the enabled gun: OnEnable borrows them
 * from the handler, FixedUpdate moves them to the gun's points each physics step, and OnDisable
 * switches the handler's IK off.
 */
#include "weapons/ik_point_on_gun.h"

#include "characters/locomotion/shootin_ik_handler.h"

namespace vc {

void IKPointOnGun::OnEnable() {
    // An assigned handler is kept; the scene is searched only without one.
    if (IKHandler == nullptr) IKHandler = Object::FindObjectOfType<ShootinIKHandler>();
    ShootinIKHandler* handler = IKHandler.get();
    if (handler == nullptr) return;
    handler->DoIKAnimation = true;
    LeftHandTargetOnPlayer = handler->leftIKHandTarget;
    LeftHandHintOnPlayer = handler->leftIKHandHint;
}

void IKPointOnGun::OnDisable() {
    if (ShootinIKHandler* handler = IKHandler.get()) handler->DoIKAnimation = false;
}

void IKPointOnGun::FixedUpdate() {
    Transform* target = LeftHandTargetOnPlayer.get();
    if (target == nullptr) return;
    target->SetPosition(transform().position());
    Transform* hint = LeftHandHintOnPlayer.get();
    Transform* onWeapon = LeftHandHintOnWeapon.get();
    if (hint != nullptr && onWeapon != nullptr) hint->SetPosition(onWeapon->position());
}

}  // namespace vc
