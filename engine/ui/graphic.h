#pragma once
// Graphic: the base of what the UI draws (Image, Text). It has a colour, and raycastTarget says
// whether it takes pointers. The selectable control on the same object (a button) tints it.
#include <cstdint>

#include "engine/core/game_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class UiMeshBuilder;

class Graphic : public GameBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget = true;

    // Whether a screen point hits the graphic laid out in 'frame'.
    virtual bool Raycast(const UiFrame& frame, Vector2 screen) const {
        return frame.ContainsScreenPoint(screen);
    }
    // Adds the graphic's triangles; 'color' is the colour to draw with (tint and fades applied).
    virtual void Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) = 0;

    // Changes with anything of the graphic's own that alters its picture (for the draw list's
    // change check; colour, frame and fades are checked apart).
    virtual std::uint64_t StateHash() const { return 0; }

    // The drawn colour: the colour times the tint of the selectable control that targets it.
    Color EffectiveColor() const;

private:
    Color color_ = Color::white();
};

}  // namespace engine
