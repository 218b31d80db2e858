#pragma once
// What a car leaves when it is hurt: the smoke of each health band, the scratch sparks, the wreck
// with its loose wheels and the explosion, and the one explosion effect of the scene.
#include <vector>

#include "content/vehicles/car_models.h"
#include "engine/prelude.h"
#include "vehicles/vehicle_status.h"

namespace vc {

inline constexpr float kExplosionRange = 10.0f;
inline constexpr float kExplosionDamage = 100.0f;
inline constexpr float kExplosionForce = 1000.0f;

// One smoke template per band above None: light grey, dark grey, and black smoke over flames.
std::vector<VehicleStatus::Smoke> BuildSmokeTemplates();

// Short bright streaks thrown along the object's forward axis while it is out of the pool.
GameObject* BuildScratchSparksTemplate();

// The burnt body of a model with its four wheels, each a loose body the wreck throws off.
GameObject* BuildWreckTemplate(const CarModelSpec& spec);

// The blast a car sets off when it blows up: range 10, damage 100, force 1000, knocking people
// over; the buildings shield what stands behind them, the ground does not.
GameObject* BuildExplosionTemplate();

// The scene's one explosion effect (fireball, smoke and the boom) under 'parent'.
GameObject* BuildExplosionSfx(GameObject* parent);

}  // namespace vc
