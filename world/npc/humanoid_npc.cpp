/*
 * Serves two animator callbacks according to the controller in force: root motion for a quiet
 * walker, limb goals for a rider. Each callback casts the current controller anew, so a switch
 * takes effect at the next call with nothing to update here.
 */
#include "world/npc/humanoid_npc.h"

#include "engine/anim/animator.h"
#include "world/npc/pedestrian_humanoid_controller.h"

namespace vc {

void HumanoidNPC::Smash() {}

void HumanoidNPC::OnAnimatorMove() {
    const Animator* animator = NPCAnimator.get();
    const auto* quiet = dynamic_cast<const SimpleHumanoidController*>(CurrentController());
    if (animator == nullptr || quiet == nullptr || !quiet->IsMoving() ||
        quiet->behaiviour != HumanoidBehaiviour::Walk)
        return;
    // The delta already covers the frame, so it is not scaled by time. A step of (0.02, 0.01,
    // 0.03) moves the root by (0.02, 0, 0.03).
    Vector3 step = animator->deltaPosition();
    step.y = 0.0f;
    transform().SetPosition(transform().position() + step);
}

PedestrianHumanoidController* HumanoidNPC::RidingController() const {
    return dynamic_cast<PedestrianHumanoidController*>(CurrentController());
}

void HumanoidNPC::OnAnimatorIK(int) {
    const PedestrianHumanoidController* rider = RidingController();
    if (rider == nullptr) return;
    // Cleared before the isIK test, so a rider with IK off does not keep the goals of an earlier
    // pass.
    LeftFootGoal.weight = RightFootGoal.weight = 0.0f;
    LeftHandGoal.weight = RightHandGoal.weight = 0.0f;
    if (!rider->isIK) return;
    // A missing target leaves the weight at 0, and place then skips that limb. rotationFrom
    // replaces only the rotation, which lets both feet share footRotation.
    const auto follow = [](LimbGoal& goal, const Transform* target, const Transform* rotationFrom) {
        if (target == nullptr) return;
        goal.weight = 1.0f;
        goal.position = target->position();
        goal.rotation = (rotationFrom != nullptr ? rotationFrom : target)->rotation();
    };
    // The left target decides for the pair; the same holds for the feet.
    if (rider->leftHand.get() != nullptr) {
        follow(LeftHandGoal, rider->leftHand.get(), nullptr);
        follow(RightHandGoal, rider->rightHand.get(), nullptr);
    }
    if (rider->leftFoot.get() != nullptr) {
        follow(LeftFootGoal, rider->leftFoot.get(), rider->footRotation.get());
        follow(RightFootGoal, rider->rightFoot.get(), rider->footRotation.get());
    }
    // The rig has no limb solver: the bones are laid straight on their goals.
    const Animator* animator = NPCAnimator.get();
    if (animator == nullptr) return;
    const auto place = [animator](HumanBone bone, const LimbGoal& goal) {
        if (goal.weight <= 0.0f) return;
        if (Transform* t = animator->GetBoneTransform(bone))
            t->SetPositionAndRotation(goal.position, goal.rotation);
    };
    place(HumanBone::LeftHand, LeftHandGoal);
    place(HumanBone::RightHand, RightHandGoal);
    place(HumanBone::LeftFoot, LeftFootGoal);
    place(HumanBone::RightFoot, RightFootGoal);
}

}  // namespace vc
