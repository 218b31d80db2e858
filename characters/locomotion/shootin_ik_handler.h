#pragma once
// ShootinIKHandler: the hands' reach. While DoIKAnimation is on, the character's left hand reaches
// for leftIKHandTarget (the grip on a held gun), its elbow bending toward leftIKHandHint. On a
// motorbike (isOnBike) both hands hold the handlebar points instead. It sits beside the character's
// Animator, which calls it after posing the body.
#include "engine/anim/human_pose.h"
#include "engine/prelude.h"

namespace engine {
class Animator;
}

namespace vc {

class ShootinIKHandler : public GameBehaviour {
public:
    Ref<Transform> leftIKHandTarget;
    Ref<Transform> leftIKHandHint;
    bool DoIKAnimation = false;
    // The handlebar grips, taken from the motorbike once the rider sits.
    Ref<Transform> lefthandIkPoint;
    Ref<Transform> righthandIkPoint;
    bool isOnBike = false;

protected:
    void OnAnimatorIK(int layerIndex) override;

private:
    static void Reach(Animator& animator, HumanBone upperBone, HumanBone lowerBone, HumanBone handBone,
                      const Transform* target, const Transform* hint);
};

}  // namespace vc
