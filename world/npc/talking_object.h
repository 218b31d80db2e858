#pragma once
// TalkingObject: the NPC's voice. A phrase of a type plays one of its clips, by chance; either way the
// voice then waits (twice the clip's length after a phrase was said, once otherwise).
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"

namespace engine {
class AudioSource;
}

namespace vc {

class BaseNPC;

class TalkingObject : public GameBehaviour {
public:
    enum class PhraseType : int { Greeting = 0, Alarm = 1, RunOut = 2, Attack = 3 };
    struct Phrase {
        PhraseType Type = PhraseType::Greeting;
        std::vector<std::shared_ptr<const AudioClip>> Clips;
        float ChanceToProc = 1.0f;
    };

    static constexpr float SuccessfulPhraseCooldownCounter = 2.0f;

    // Only the first phrase of a type is ever used.
    std::vector<Phrase> Phrases;
    // Game time.
    float nextAvaibleTalkTime = 0.0f;

    void TalkPhraseOfType(PhraseType type);
    // Only a calm (Simple) NPC answers a greeting.
    bool IsGreetingAvaible() const;

protected:
    void Awake() override;

private:
    BaseNPC* ParentNPC() const;

    Ref<AudioSource> audioSource;
    mutable Ref<BaseNPC> parentNPC;
};

}  // namespace vc
