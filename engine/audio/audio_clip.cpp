/*
 * Creates clips whose samples are cleaned up once, at construction, so that readers of the data
 * need no range checks.
 */
#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), data_(std::move(samples)) {
    for (float& s : data_) {
        // Tested first because NaN fails both comparisons below and would stay in the data.
        if (!std::isfinite(s)) s = 0.0f;
        else if (s > 1.0f) s = 1.0f;
        else if (s < -1.0f) s = -1.0f;
    }
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int frequency, std::vector<float> samples) {
    // The constructor does not check the rate, so the refusal happens here.
    if (frequency <= 0) {
        Log::Error("AudioClip: \"" + name + "\" has no valid sample rate (" + std::to_string(frequency) + ")");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), frequency, std::move(samples));
}

}  // namespace engine
