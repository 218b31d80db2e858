#pragma once
// NavMeshObstacle: a box around 'center' in the object's local space that walkers steer around;
// with 'carving' it cuts its outline out of the walkable area (only once it stands still, with
// 'carveOnlyStationary'). Settings only for now: nothing reads them yet.
#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

class NavMeshObstacle final : public Behaviour {
public:
    Vector3 size{1.0f, 1.0f, 1.0f};
    Vector3 center;
    bool carving = false;
    bool carveOnlyStationary = true;
};

}  // namespace engine
