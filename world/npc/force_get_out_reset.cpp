/*
 * Clears the flag at most once per entry into the state: reseted latches on the first update past
 * 0.9, and OnStateEnter rearms it.
 */
#include "world/npc/force_get_out_reset.h"

#include "engine/anim/animator.h"

namespace vc {

void ForceGetOutReset::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    reseted = false;
}

void ForceGetOutReset::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                                     int) {
    if (reseted || stateInfo.normalizedTime <= 0.9f) return;
    reseted = true;
    animator.SetBool("ForceGet", false);
}

}  // namespace vc
