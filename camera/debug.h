#pragma once
// Debug: null-safe scene-object helpers for development (activation, visibility, colliders,
// centroid, logging and asserts).
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"

namespace vc {

class Debug {
public:
    static void SetActive(engine::GameObject* obj, bool status);
    static bool IsActive(const engine::GameObject* obj);
    // Children first (depth first), then the object itself.
    static void SetActiveRecursively(engine::GameObject* obj, bool status);
    static void SetVisible(engine::GameObject* obj, bool status, bool includeInactive);
    // Colliders on the object and its active descendants.
    static void EnableCollider(engine::GameObject* obj, bool status);
    // Average of the mesh renderers' bounds centres, else the object's position.
    static engine::Vector3 GetCentroid(engine::GameObject* obj);
    static void Destroy(engine::GameObject* obj);
    static void Log(std::string_view text);
    static void Assert(bool condition, std::string_view message);
    static void ClearLog() {}
};

}  // namespace vc
