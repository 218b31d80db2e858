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
    // The player sits in a vehicle with a radio (the facade keeps it): the radio comes back on when
    // the time-quest clip stops.
    static inline bool RadioWanted = false;

    AudioClipPtr TimeQuestClip;

    // Radio off and blocked, the time-quest clip looping on this object's source (started unless the
    // source already plays).
    void PlayTimeQuestClip();
    // Unblocks the radio, stops the source and its looping, and switches the radio on again while the
    // player sits in a vehicle with one.
    void StopTimeQuestClip();
    bool TimeQuestClipPlaying() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    AudioSource* Source();

    static inline SceneInstance<BackgroundMusic> instance_;
};

}  // namespace vc
