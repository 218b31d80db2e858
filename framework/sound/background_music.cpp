#include "framework/sound/background_music.h"

#include "framework/sound/radio_manager.h"

namespace vc {

void BackgroundMusic::Awake() {
    instance_.KeepFirst(this);
}

void BackgroundMusic::OnDestroy() {
    instance_.Forget(this);
    // The scene is over: the next one starts with its radio free and nobody in a car.
    BlockRadio = false;
    RadioWanted = false;
}

AudioSource* BackgroundMusic::Source() {
    AudioSource* source = GetComponent<AudioSource>();
    return source != nullptr ? source : gameObject()->AddComponent<AudioSource>();
}

void BackgroundMusic::PlayTimeQuestClip() {
    if (RadioManager* radio = RadioManager::Instance()) radio->DisableRadio();
    BlockRadio = true;
    AudioSource* source = Source();
    if (source == nullptr) return;
    // Already on it (a second time quest in a row): it goes on without a restart.
    const bool playing = source->clip == TimeQuestClip && source->isPlaying();
    source->clip = TimeQuestClip;
    source->loop = true;
    if (!playing && source->clip != nullptr) source->Play();
}

void BackgroundMusic::StopTimeQuestClip() {
    BlockRadio = false;
    if (RadioManager* radio = RadioManager::Instance(); radio != nullptr && RadioWanted) radio->EnableRadio();
    AudioSource* source = GetComponent<AudioSource>();
    if (source == nullptr) return;
    source->Stop();
    source->loop = false;
}

bool BackgroundMusic::TimeQuestClipPlaying() const {
    const AudioSource* source = GetComponent<AudioSource>();
    return source != nullptr && TimeQuestClip != nullptr && source->clip == TimeQuestClip &&
           source->isPlaying();
}

}  // namespace vc
