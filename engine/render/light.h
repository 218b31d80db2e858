#pragma once
// Light: the sun or a point light. A directional light travels along its object's forward axis; the
// scene's ambient light is in RenderSettings. One sun is drawn (a scene has one; with several, one
// of the enabled directional ones); without any a default sun shines from high up, so a scene
// without lights is still readable. A point light (a muzzle flash, a lamp) shines from its object's
// position and fades smoothly to nothing at 'range'; the few nearest the camera are drawn.
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/enabled_list.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

class Light : public GameBehaviour {
public:
    Light() = default;
    Light(const Light& other)
        : GameBehaviour(other),
          type(other.type),
          color(other.color),
          intensity(other.intensity),
          range(other.range) {}
    Light& operator=(const Light&) = delete;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    // A point light's reach in metres; nothing is lit beyond it.
    float range = 10.0f;

    // The direction the light travels (unit length).
    Vector3 direction() const;

    // An enabled directional light of the current runtime, or null.
    static Light* sun();
    static Vector3 DefaultDirection() { return Vector3{-0.35f, -0.8f, 0.45f}.Normalized(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Light>::Slot slot_;
};

}  // namespace engine
