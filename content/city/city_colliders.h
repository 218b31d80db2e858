#pragma once
// CityColliders: the one place the city's coarse static colliders and physics layers are made. Road
// collision stays coarse on purpose: one box per ground piece, building, ramp and pier, because wheel
// rays against large meshes are what costs most in a driving game.
#include "content/city/city_layout.h"
#include "engine/prelude.h"

namespace vc {

class CityColliders {
public:
    CityColliders();

    // Land at road level: the top face at the road surface.
    void Ground(GameObject* object, const CityArea& area);
    // The slope from the waterfront down under the water.
    void Shore(GameObject* object, const CityArea& area);
    // The bay: a trigger volume whose top is the water surface.
    void Water(GameObject* object, const CityArea& area);
    void Building(GameObject* object, const CityBox& box);
    void Ramp(GameObject* object, const CityBox& box);
    void Pier(GameObject* object, const CityBox& box);

private:
    int terrain_ = 0;
    int simpleStatic_ = 0;
    int water_ = 4;
};

}  // namespace vc
