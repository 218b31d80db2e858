/*
 * Keeps enabled listeners in the order they were enabled, without duplicates, so the front one is
 * the current listener.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

namespace engine {

AudioListener* AudioListener::current() { return enabled_.empty() ? nullptr : enabled_.front(); }

void AudioListener::OnEnable() {
    if (std::find(enabled_.begin(), enabled_.end(), this) == enabled_.end()) enabled_.push_back(this);
}

void AudioListener::OnDisable() { std::erase(enabled_, this); }

}  // namespace engine
