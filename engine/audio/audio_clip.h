#pragma once
// AudioClip: a mono sound held in memory as float samples (-1..1) at its own sample rate. Clips are
// shared: a playing voice keeps its clip alive, so a clip dropped by its owner never goes silent mid-play.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Non-finite samples are stored as 0 and the rest clamped into -1..1. A rate of 0 or less is
    // refused (logged) and gives null.
    static std::shared_ptr<AudioClip> Create(std::string name, int frequency, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    int samples() const { return static_cast<int>(data_.size()); }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(data_.size()) / frequency_ : 0.0f; }
    const float* data() const { return data_.data(); }

    AudioClip(std::string name, int frequency, std::vector<float> samples);

private:
    std::string name_;
    int frequency_ = 0;
    std::vector<float> data_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
