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

    AudioClipPtr TimeQuestClip;
    bool LoopTimeQuestClip = true;

    // Radio off, the time-quest clip looping on this object's source (unless it already plays).
    void PlayTimeQuestClip();
    // Stops the clip. The radio stays off: it comes back when the player next gets into a car with one.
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
