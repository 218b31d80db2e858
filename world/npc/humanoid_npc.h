#pragma once
// HumanoidNPC: the root every humanoid NPC uses. Besides the base it moves the root by the walk's root
// motion and lays the hands and feet on a ride prop.
//
// Root motion: the animator hands its motion to OnAnimatorMove, which applies the horizontal part of
// deltaPosition to the root only while a quiet controller walks on foot ("Walk" true, behaiviour Walk);
// the height stays. Riders and the smart controller move the root themselves, so the clip's motion
// is dropped then.
#include "engine/prelude.h"
#include "world/npc/base_npc.h"

namespace vc {

class PedestrianHumanoidController;

class HumanoidNPC : public BaseNPC {
public:
    // The robot's ground smash; nothing until the smart weapons land.
    void Smash();

    // Where the last IK pass put the hands and feet (weight 0: left to the animation).
    struct LimbGoal {
        float weight = 0.0f;
        Vector3 position;
        Quaternion rotation;
    };
    LimbGoal LeftHandGoal, RightHandGoal, LeftFootGoal, RightFootGoal;

protected:
    void OnAnimatorMove() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    PedestrianHumanoidController* RidingController() const;
};

}  // namespace vc
