#pragma once
// ShootinIKHandler: the left-hand grip on a held gun. While DoIKAnimation is on, the character's
// left hand reaches for leftIKHandTarget, its elbow bending toward leftIKHandHint. It sits beside the
// character's Animator, which calls it after posing the body.
#include "engine/prelude.h"

namespace vc {

class ShootinIKHandler : public GameBehaviour {
public:
    Ref<Transform> leftIKHandTarget;
    Ref<Transform> leftIKHandHint;
    bool DoIKAnimation = false;

protected:
    void OnAnimatorIK(int layerIndex) override;
};

}  // namespace vc
