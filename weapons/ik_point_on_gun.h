#pragma once
// IKPointOnGun: a gun's left-hand grip point. While it is enabled the scene's ShootinIKHandler
// reaches the player's left hand for it, the elbow toward LeftHandHintOnWeapon.
#include "engine/prelude.h"

namespace vc {

class ShootinIKHandler;

class IKPointOnGun : public GameBehaviour {
public:
    Ref<ShootinIKHandler> IKHandler;
    Ref<Transform> LeftHandTargetOnPlayer;
    Ref<Transform> LeftHandHintOnWeapon;
    Ref<Transform> LeftHandHintOnPlayer;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
};

}  // namespace vc
