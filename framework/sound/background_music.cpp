#include "framework/sound/background_music.h"

#include "framework/sound/radio_manager.h"

namespace vc {

void BackgroundMusic::Awake() {
    instance_.KeepFirst(this);
}

AudioSource* BackgroundMusic::Source() {
    AudioSource* source = GetComponent<AudioSource>();
    return source != nullptr ? source : gameObject()->AddComponent<AudioSource>();
}

void BackgroundMusic::PlayTimeQuestClip() {
    // The radio would play over the countdown's music; it comes back with the next car that has one.
    if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
    AudioSource* source = Source();
    if (source == nullptr) return;
    if (source->clip == TimeQuestClip && source->isPlaying()) return;
    source->clip = TimeQuestClip;
    source->loop = LoopTimeQuestClip;
    if (source->clip != nullptr) source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    AudioSource* source = GetComponent<AudioSource>();
    if (source != nullptr && source->clip == TimeQuestClip) source->Stop();
}

bool BackgroundMusic::TimeQuestClipPlaying() const {
    const AudioSource* source = GetComponent<AudioSource>();
    return source != nullptr && TimeQuestClip != nullptr && source->clip == TimeQuestClip && source->isPlaying();
}

}  // namespace vc
