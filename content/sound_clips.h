#pragma once
// SoundClips: the game's named sound bank, synthesised once on first use (there are no sound files),
// and the game scene's point-sound player built with a configuration for every TypeOfSound.
#include <span>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"

namespace vc {

class SoundClips {
public:
    // Null (logged) for a name the bank does not hold.
    static AudioClipPtr Get(std::string_view name);
    static std::span<const std::string_view> Names();

    // Makes "PointSoundManager" under 'parent' (the scene root when null) with the plain and
    // positional sound-source templates and one configuration per sound kind. Needs the scene's
    // PoolManager when sounds are played, not when built.
    static GameObject* BuildPointSoundManager(GameObject* parent = nullptr);
};

}  // namespace vc
