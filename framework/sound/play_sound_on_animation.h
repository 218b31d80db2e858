#pragma once
// PlaySoundOnAnimation: an animator-state hook that plays its clip at the animator's position through
// the scene's point-sound player whenever the state is entered.
#include "engine/anim/state_machine_behaviour.h"
#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"

namespace vc {

class PlaySoundOnAnimation : public StateMachineBehaviourOf<PlaySoundOnAnimation> {
public:
    AudioClipPtr sound;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace vc
