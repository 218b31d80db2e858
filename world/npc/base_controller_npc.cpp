/*
 * Binds a pooled controller to one NPC at a time and gives derived controllers helpers for turning
 * and for animator parameters. Init records the NPC and installs the animation set; after DeInit,
 * Npc() returns null until the next Init.
 */
#include "world/npc/base_controller_npc.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "world/npc/base_npc.h"

namespace vc {

void BaseControllerNPC::Init(BaseNPC* controlledNPC) {
    if (controlledNPC == nullptr) return;
    CurrentControlledNpc = controlledNPC;
    isInited_ = true;
    // DeInit does not put the earlier set back: it stays on the NPC until some controller's Init
    // installs a different one.
    const Animator* source = AnimatorWithController.get();
    Animator* target = controlledNPC->NPCAnimator.get();
    if (source != nullptr && target != nullptr && source->hasController() &&
        target->runtimeAnimatorController() != source->runtimeAnimatorController())
        target->SetController(source->runtimeAnimatorController());
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc = nullptr;
    isInited_ = false;
}

BaseNPC* BaseControllerNPC::Npc() const {
    return isInited_ ? CurrentControlledNpc.get() : nullptr;
}

void BaseControllerNPC::TurnToward(Transform& root, Vector3 point, float rotateSpeed, float deltaTime) {
    const Vector3 position = root.position();
    Vector3 d(point.x - position.x, 0.0f, point.z - position.z);
    const float length = d.Magnitude();
    // Written as a negation so that a NaN length returns here too.
    if (!(length > 1e-5f)) return;
    d = d / length;
    const Vector3 forward = root.forward();
    // b runs from 0 (facing the point) to 1 (facing away). With rotateSpeed 1 and deltaTime 0.02,
    // a point at 90 degrees gives b 0.5, fraction 0.04 and a 3.6 degree turn.
    const float b = 0.5f - 0.5f * Vector3::Dot(d, forward);
    // Already facing the point: b would be a zero divisor.
    if (!(b > 0.0f)) return;
    const float fraction = std::min(rotateSpeed * deltaTime / b, 1.0f);
    const Vector3 flat(forward.x, 0.0f, forward.z);
    // Facing straight away the turn goes through the right.
    const float angle = flat.SqrMagnitude() > 1e-10f ? Vector3::SignedAngle(flat, d, Vector3::up()) : 180.0f;
    root.SetRotation(Quaternion::AngleAxis(angle * fraction, Vector3::up()) * root.rotation());
}

void BaseControllerNPC::SetFlag(Animator* animator, std::string_view name, bool value) {
    if (animator == nullptr || !animator->HasParameter(name)) return;
    if (animator->GetBool(name) != value) animator->SetBool(name, value);
}

void BaseControllerNPC::SetNumber(Animator* animator, std::string_view name, float value) {
    if (animator == nullptr || !animator->HasParameter(name)) return;
    if (animator->GetFloat(name) != value) animator->SetFloat(name, value);
}

}  // namespace vc
