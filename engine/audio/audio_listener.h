#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Positional sounds are attenuated
// by their distance to the first enabled listener on an active object and panned by its right axis.
#include <vector>

#include "engine/core/game_behaviour.h"

namespace engine {

class AudioListener : public GameBehaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : GameBehaviour(other) {}
    AudioListener& operator=(const AudioListener&) = delete;

    // Null when no listener is enabled: positional sounds are then heard as plain ones.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<AudioListener*> enabled_;
};

}  // namespace engine
