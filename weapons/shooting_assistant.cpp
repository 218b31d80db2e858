#include "weapons/shooting_assistant.h"

#include "engine/anim/animator.h"
#include "weapons/weapon_controller.h"

namespace vc {

void ShootingAssistant::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
    shooted = false;
}

void ShootingAssistant::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                      int layerIndex) {
    (void)animator, (void)stateInfo, (void)layerIndex;
}

}  // namespace vc
