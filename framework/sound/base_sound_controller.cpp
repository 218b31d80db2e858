#include "framework/sound/base_sound_controller.h"

#include "framework/sound/sound_manager.h"

namespace vc {

void BaseSoundController::Awake() {
    source_ = GetComponent<AudioSource>();
    if (!source_) return;
    SoundManager& sound = SoundManager::instance();
    const auto channel = IsInGameSound ? SoundManager::SoundType::GameSound : SoundManager::SoundType::Sound;
    // Starts from what the channel's listeners were last told, so one made while muted stays silent.
    Apply(sound.GetEffectiveValueByType(channel));
    Ref<BaseSoundController> self(this);
    sound.AddValueChangeByType(channel, [self](float value) {
        if (BaseSoundController* c = self.get()) c->Apply(value);
    });
}

void BaseSoundController::Apply(float value) {
    AudioSource* source = source_.get();
    if (source == nullptr) return;
    float volume = VolumeEffect * value;
    if (IsMusicPlayer) volume *= SoundManager::instance().GetMusicValue();
    source->volume = volume;
}

}  // namespace vc
