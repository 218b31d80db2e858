/*
 * Reads both volumes from SoundManager and sets them again unchanged, because its setters are what
 * call the listeners.
 */
#include "framework/sound/local_sound_manager.h"

#include "framework/sound/sound_manager.h"

namespace vc {

void LocalSoundManager::Start() {
    SoundManager& sound = SoundManager::instance();
    SetSoundVolume(sound.GetSoundValue());
    SetMusicVolume(sound.GetMusicValue());
}

void LocalSoundManager::SetSoundVolume(float value) { SoundManager::instance().SetSoundValue(value); }

void LocalSoundManager::SetMusicVolume(float value) { SoundManager::instance().SetMusicValue(value); }

}  // namespace vc
