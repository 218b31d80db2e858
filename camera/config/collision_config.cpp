/*
 * Builds the collision tuning tables in code, one per mode with the same keys in the same order,
 * then lets FinishLoad lay a config file over them.
 */
#include "camera/config/collision_config.h"

namespace vc {

void CollisionConfig::LoadDefault() {
    Params.Clear();
    for (const char* name : {"Default", "Transformer"}) {
        ParamTable t;
        t.Put("MinDistance", Range(0.5f, 0, 10));
        t.Put("ReturnSpeed", Range(0.4f, 0, 1));
        t.Put("ClipSpeed", Range(0.05f, 0, 1));
        t.Put("IgnoreCollisionTag", Text("Player"));
        t.Put("TransparentCollisionTag", Text("CameraTransparent"));
        t.Put("TargetSphereRadius", Range(0.5f, 0, 1));
        t.Put("RaycastTolerance", Range(0.5f, 0, 1));
        t.Put("TargetClipSpeed", Range(0.1f, 0, 1));
        t.Put("ReturnTargetSpeed", Range(0.1f, 0, 1));
        t.Put("SphereCastRadius", Range(0.1f, 0, 1));
        t.Put("SphereCastTolerance", Range(0.5f, 0, 1));
        t.Put("CollisionAlgorithm",
              std::make_unique<SelectionParam>(0, std::vector<std::string>{"Simple", "Spherical", "Volumetric"}));
        t.Put("ConeRadius", Vec2(0.5f, 1));
        // The upper bound of 10 matches VolumetricCollision::maxRays, the most rays that algorithm
        // casts.
        t.Put("ConeSegments", Range(3, 3, 10));
        t.Put("HeadOffset", Range(1.6f, 0, 10));
        t.Put("NearClipPlane", Range(0.01f, 0, 1));
        Params.Put(name, std::move(t));
    }
    // Comes last: the file's values are checked against the kinds of the parameters put above.
    FinishLoad();
}

}  // namespace vc
