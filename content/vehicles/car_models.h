#pragma once
// The two car models' measures: body, wheels, mass, speed and paints. The root's origin lies on the
// ground under the middle of the car, +z forward, +x right; the wheels touch the ground there at rest.
#include <array>
#include <span>
#include <string_view>

#include "engine/prelude.h"
#include "vehicles/vehicle_types.h"

namespace vc {

struct CarModelSpec {
    VehicleList name = VehicleList::None;
    std::string_view label;
    float mass = 1200.0f;       // kg
    float maxSpeed = 100.0f;    // km/h
    float health = 1000.0f;
    Vector3 bodySize;           // the lower body (bonnet, sides, boot)
    float clearance = 0.3f;     // from the ground to the body's floor
    Vector3 cabinSize;          // the glass house on top
    float cabinOffset = 0.0f;   // its shift along z
    float wheelRadius = 0.34f;
    float wheelWidth = 0.24f;
    float track = 1.56f;         // between the left and right wheel centres
    float frontAxle = 1.35f;     // z of the front wheels
    float rearAxle = -1.3f;      // z of the rear wheels
    float suspension = 0.25f;    // the wheel's travel, m
    float spring = 35000.0f;     // N/m
    float damper = 4500.0f;      // N*s/m
    float pitchOffset = 0.0f;    // the engine sounds a little lower or higher
    std::array<Color, 4> paints; // the "#colored" coats a parked car may wear
    Color trim;
};

inline constexpr std::array<CarModelSpec, 2> kCarModels = {{
    {.name = VehicleList::Universal,
     .label = "Universal",
     .mass = 1200.0f,
     .maxSpeed = 100.0f,
     .bodySize = {1.8f, 0.68f, 4.4f},
     .clearance = 0.28f,
     .cabinSize = {1.62f, 0.6f, 2.6f},
     .cabinOffset = -0.45f,
     .wheelRadius = 0.34f,
     .track = 1.56f,
     .frontAxle = 1.38f,
     .rearAxle = -1.32f,
     .spring = 35000.0f,
     .damper = 4000.0f,
     .pitchOffset = 0.0f,
     .paints = {Color{0.70f, 0.10f, 0.10f, 1.0f}, Color{0.12f, 0.30f, 0.65f, 1.0f},
                Color{0.85f, 0.85f, 0.82f, 1.0f}, Color{0.20f, 0.45f, 0.25f, 1.0f}},
     .trim = Color{0.08f, 0.08f, 0.09f, 1.0f}},
    {.name = VehicleList::Jeep,
     .label = "Jeep",
     .mass = 1800.0f,
     .maxSpeed = 90.0f,
     .bodySize = {1.9f, 0.85f, 4.1f},
     .clearance = 0.42f,
     .cabinSize = {1.8f, 0.75f, 2.3f},
     .cabinOffset = -0.35f,
     .wheelRadius = 0.42f,
     .wheelWidth = 0.3f,
     .track = 1.66f,
     .frontAxle = 1.3f,
     .rearAxle = -1.25f,
     .suspension = 0.3f,
     .spring = 52000.0f,
     .damper = 6000.0f,
     .pitchOffset = -0.1f,
     .paints = {Color{0.35f, 0.40f, 0.22f, 1.0f}, Color{0.10f, 0.10f, 0.10f, 1.0f},
                Color{0.75f, 0.62f, 0.40f, 1.0f}, Color{0.85f, 0.45f, 0.10f, 1.0f}},
     .trim = Color{0.12f, 0.12f, 0.12f, 1.0f}},
}};

// Height of a wheel's top of travel over the ground: the wheel's centre sits one radius up once the
// spring carries its quarter of the weight.
inline float WheelTopOfTravel(const CarModelSpec& spec) {
    const float restCompression = spec.mass * 9.81f * 0.25f / spec.spring;
    return spec.wheelRadius + spec.suspension - restCompression;
}

}  // namespace vc
