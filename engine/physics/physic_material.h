#pragma once
// PhysicMaterial: the surface of a collider (friction while sliding and at rest, bounciness 0..1).
namespace engine {

struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace engine
