#pragma once
// Material: how a surface looks: its colour (alpha included), the light it emits on its own, and
// whether it is drawn in the blended pass. Renderers sharing one material (and one mesh) are drawn
// together in a single instanced draw, each with its own tint.
#include <memory>
#include <string>

#include "engine/math/color.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(Color color_, Color emission_ = Color::black(), bool transparent_ = false)
        : color(color_), emission(emission_), transparent(transparent_) {}

    static std::shared_ptr<Material> Create(Color color, Color emission = Color::black(), bool transparent = false) {
        return std::make_shared<Material>(color, emission, transparent);
    }

    Color color = Color::white();
    // Added after lighting (rgb; alpha unused): lamps, screens, glowing pickups.
    Color emission = Color::black();
    // Blended and sorted back to front. An opaque material drawn with an alpha below 1 (a renderer's
    // tint) is blended too, so one faded building never needs a material of its own.
    bool transparent = false;
    // For lookups by the game (a car's paint among its body's materials); the renderer ignores it.
    std::string name;
};

}  // namespace engine
