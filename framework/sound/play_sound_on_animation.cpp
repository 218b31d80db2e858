/*
 * Plays at the manager's currentVolume and passes no template, so the default one is used; without
 * a manager, entering the state makes no sound.
 */
#include "framework/sound/play_sound_on_animation.h"

#include "engine/anim/animator.h"
#include "framework/sound/point_sound_manager.h"

namespace vc {

void PlaySoundOnAnimation::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
    StateMachineBehaviour::OnStateEnter(animator, stateInfo, layerIndex);
    if (PointSoundManager* player = PointSoundManager::Instance())
        player->PlaySound(sound, animator.transform().position(), player->currentVolume, nullptr);
}

}  // namespace vc
