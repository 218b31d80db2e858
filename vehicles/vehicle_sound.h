#pragma once
// VehicleSound: a vehicle model's sound set: the gear click and one engine loop per gear band.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"

namespace vc {

class VehicleSound : public GameBehaviour {
public:
    AudioClipPtr GearShiftSound;
    std::vector<AudioClipPtr> EngineSounds;
};

}  // namespace vc
