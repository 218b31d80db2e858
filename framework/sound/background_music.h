#pragma once
// BackgroundMusic: the game scene's music. So far the time-quest clip: while a countdown runs the
// radio is off and the clip loops from the source on this object; StopTimeQuestClip ends it.
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class BackgroundMusic : public GameBehaviour {
public:
    // The first one awake; null when none.
    static BackgroundMusic* Instance() { return instance_.get(); }

    // Set while the time-quest clip plays: the car radio must stay silent meanwhile.
    static inline bool BlockRadio = false;

    AudioClipPtr TimeQuestClip;

    // Radio off and blocked, the time-quest clip looping on this object's source (started unless the
    // source already plays).
    void PlayTimeQuestClip();
    // Unblocks the radio and stops the source and its looping. The radio stays off: it comes back when
    // the player next gets into a car that has one.
    void StopTimeQuestClip();
    bool TimeQuestClipPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override { instance_.Forget(this); }

private:
    AudioSource* Source();

    static inline SceneInstance<BackgroundMusic> instance_;
};

}  // namespace vc
