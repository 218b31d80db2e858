#pragma once
// Light: the sun. Its light travels along its object's forward axis; the scene's ambient light is
// in RenderSettings. One sun is drawn (a scene has one; with several, one of the enabled ones);
// without any a default sun shines from high up, so a scene without lights is still readable.
#include <vector>

#include "engine/core/game_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/enabled_list.h"

namespace engine {

class Light : public GameBehaviour {
public:
    Light() = default;
    Light(const Light& other) : GameBehaviour(other), color(other.color), intensity(other.intensity) {}
    Light& operator=(const Light&) = delete;

    Color color = Color::white();
    float intensity = 1.0f;

    // The direction the light travels (unit length).
    Vector3 direction() const;

    // An enabled light of the current runtime, or null.
    static Light* sun();
    static Vector3 DefaultDirection() { return Vector3{-0.35f, -0.8f, 0.45f}.Normalized(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Light>::Slot slot_;
};

}  // namespace engine
