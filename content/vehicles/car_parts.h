#pragma once
// The pooled parts a car takes while the player drives it or opens its doors: the one car controller
// template (engine and brake sources, scratch sparks, the friction put back when it stops) and, per
// model, the detailed specific part (door animators, brake lights, the engine, gear and brake
// sounds).
#include <vector>

#include "content/vehicles/car_models.h"
#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"

namespace vc {

class CarSpecific;
class CarController;

inline constexpr float kGetOutAnimationTime = 1.2f;

// The controller template, named "CarController"; 'sparks' the scratch spark template.
CarController* BuildCarControllerTemplate(GameObject* sparks);

// The specific part of a model, named "<model>Specific".
CarSpecific* BuildCarSpecificTemplate(const CarModelSpec& spec);

// The three engine loops, low to high.
std::vector<AudioClipPtr> CarEngineSounds();

}  // namespace vc
