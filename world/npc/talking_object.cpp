/*
 * Plays a random clip of the requested phrase type, held back by a cooldown and a chance set per
 * phrase.
 */
#include "world/npc/talking_object.h"

#include <random>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "world/npc/base_npc.h"

namespace vc {

namespace {
std::minstd_rand& VoiceRandom() {
    static std::minstd_rand random{0x7A1Cu};
    return random;
}

// In (0, 1]: a chance of 0 never speaks and a chance of 1 always does.
float DrawChance() {
    return 1.0f - std::uniform_real_distribution<float>(0.0f, 1.0f)(VoiceRandom());
}
}  // namespace

void TalkingObject::Awake() {
    if (audioSource.get() == nullptr) audioSource = GetComponent<AudioSource>();
}

// Looked up on first use and then kept; while no parent is found, each call searches again.
BaseNPC* TalkingObject::ParentNPC() const {
    if (parentNPC.get() == nullptr) parentNPC = GetComponentInParent<BaseNPC>(true);
    return parentNPC.get();
}

void TalkingObject::TalkPhraseOfType(PhraseType type) {
    const float now = Time::time();
    if (now < nextAvaibleTalkTime) return;
    const Phrase* phrase = nullptr;
    // The first entry of the type wins; later entries of the same type are not reached.
    for (const Phrase& candidate : Phrases) {
        if (candidate.Type == type) {
            phrase = &candidate;
            break;
        }
    }
    if (phrase == nullptr || phrase->Clips.empty()) return;
    const auto pick = std::uniform_int_distribution<size_t>(0, phrase->Clips.size() - 1)(VoiceRandom());
    const std::shared_ptr<const AudioClip>& clip = phrase->Clips[pick];
    if (clip == nullptr) return;
    float wait = clip->length();
    if (DrawChance() <= phrase->ChanceToProc) {
        if (AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
        wait *= SuccessfulPhraseCooldownCounter;
    }
    // The wait is set even when the draw fails, so a caller asking on every tick cannot simply
    // roll again. A silent 2 s clip blocks speech for 2 s; a played one blocks it for 2 s times
    // SuccessfulPhraseCooldownCounter.
    nextAvaibleTalkTime = now + wait;
}

bool TalkingObject::IsGreetingAvaible() const {
    const BaseNPC* npc = ParentNPC();
    return npc != nullptr && npc->CurrentControllerType() == NPCControllerType::Simple;
}

}  // namespace vc
