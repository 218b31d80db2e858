#pragma once
// CityBuilder: puts the generated city into the active scene: ground, shore and water, buildings,
// jump ramps, piers, and one named object per site (hospital, police point, port, garage, metro
// stations, spawn markers, ...) that other systems find by name. Everything hangs under "City".
#include <cstdint>

#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "engine/prelude.h"

namespace vc {

struct CityOptions {
    std::uint64_t seed = CityGenerator::kDefaultSeed;
    // Coarse static colliders (one box per building, ramp and ground piece).
    bool colliders = true;
    // Where the "City" root hangs (the scene's top level when null).
    GameObject* parent = nullptr;
};

class CityBuilder {
public:
    // Creates the city of the options' seed; returns its root.
    static GameObject* Build(const CityOptions& options);
    static GameObject* Build(const CityLayout& layout, const CityOptions& options);
};

// The game scene's entry point.
inline GameObject* BuildCity(const CityOptions& options = {}) { return CityBuilder::Build(options); }

}  // namespace vc
