/*
 * Bends the arms after the animation has posed them, so that a hand lands on a given point.
 * OnAnimatorIK decides which hands have a target, Reach finds the three bones of that arm, and
 * ReachTwoBones solves the triangle they form and writes the two new rotations. A missing target
 * or bone leaves that arm as animated.
 */
#include "characters/locomotion/shootin_ik_handler.h"

#include <cmath>

#include "engine/anim/animator.h"

namespace vc {
namespace {

// Rounding can push the dot product of unit vectors just past 1, where acos would give NaN, hence
// the clamp.
float AngleBetween(Vector3 a, Vector3 b) {
    return std::acos(Mathf::Clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f));
}

// Bends the upper and lower bone so that the end bone reaches the target, the middle joint turning
// toward the hint; a target out of reach straightens the limb toward it.
void ReachTwoBones(Transform& upper, Transform& lower, const Transform& end, Vector3 target, Vector3 hint) {
    const Vector3 a = upper.position(), b = lower.position(), c = end.position();
    const float lab = Vector3::Distance(a, b), lcb = Vector3::Distance(b, c);
    if (lab < 1e-4f || lcb < 1e-4f) return;
    // Stopping at 99.9% of the limb's length keeps the triangle from going flat: bones of 0.3 and
    // 0.25 reach at most about 0.549.
    const float lat = Mathf::Clamp(Vector3::Distance(a, target), 1e-4f, (lab + lcb) * 0.999f);
    const float abNow = AngleBetween(c - a, b - a);
    const float bcNow = AngleBetween(a - b, c - b);
    const float atNow = AngleBetween(c - a, target - a);
    // Law of cosines: with bones of 3 and 4 and a reach of 5, the shoulder angle is acos(0.6),
    // about 53 degrees, and the elbow angle below is 90.
    const float abGoal =
        std::acos(Mathf::Clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
    const float bcGoal =
        std::acos(Mathf::Clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));
    Vector3 bendAxis = Vector3::Cross(c - a, hint - a);
    // A hint in line with the limb defines no plane, so the present bend is used; if the limb is
    // straight as well, the pose is left alone.
    if (bendAxis.SqrMagnitude() < 1e-8f) bendAxis = Vector3::Cross(c - a, b - a);
    if (bendAxis.SqrMagnitude() < 1e-8f) return;
    bendAxis = bendAxis.Normalized();
    const Vector3 turnAxis = Vector3::Cross(c - a, target - a);
    const Quaternion bend = Quaternion::AngleAxis((abGoal - abNow) * Mathf::Rad2Deg, bendAxis);
    const Quaternion elbow = Quaternion::AngleAxis((bcGoal - bcNow) * Mathf::Rad2Deg, bendAxis);
    const Quaternion turn = turnAxis.SqrMagnitude() < 1e-8f
                                ? Quaternion::identity()
                                : Quaternion::AngleAxis(atNow * Mathf::Rad2Deg, turnAxis.Normalized());
    // The angles and axes were measured in the old pose, so the elbow turns first; turning the
    // upper bone then carries the lower one along.
    lower.SetRotation(elbow * lower.rotation());
    upper.SetRotation(turn * bend * upper.rotation());
}

}  // namespace

void ShootinIKHandler::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
    Animator* animator = GetComponent<Animator>();
    if (animator == nullptr) return;
    // The bike takes precedence: returning here keeps the gun grip from pulling the left hand off
    // the handlebar.
    if (isOnBike) {
        Reach(*animator, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, lefthandIkPoint.get(),
              nullptr);
        Reach(*animator, HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
              righthandIkPoint.get(), nullptr);
        return;
    }
    if (DoIKAnimation)
        Reach(*animator, HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, leftIKHandTarget.get(),
              leftIKHandHint.get());
}

void ShootinIKHandler::Reach(Animator& animator, HumanBone upperBone, HumanBone lowerBone, HumanBone handBone,
                             const Transform* target, const Transform* hint) {
    if (target == nullptr) return;
    Transform* upper = animator.GetBoneTransform(upperBone);
    Transform* lower = animator.GetBoneTransform(lowerBone);
    const Transform* hand = animator.GetBoneTransform(handBone);
    if (upper == nullptr || lower == nullptr || hand == nullptr) return;
    // Without a hint the elbow's present position stands in for it, which keeps the animated bend
    // direction.
    ReachTwoBones(*upper, *lower, *hand, target->position(), hint != nullptr ? hint->position() : lower->position());
}

}  // namespace vc
