#pragma once
// Graphic: the base of what the UI draws (Image, Text). It has a colour, and raycastTarget says
// whether it takes pointers. The selectable control on the same object (a button) tints it.
// Enabling, disabling and every setter of a graphic redraw the UI (ui_value.h).
#include <cstdint>

#include "engine/core/game_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ILayoutElement;
class UiMeshBuilder;

class Graphic : public GameBehaviour {
public:
    Graphic() { AddKindBits(ui_kind::kGraphic); }
    Graphic(const Graphic&) = default;

    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget = true;

    // Whether a screen point hits the graphic laid out in 'frame'.
    virtual bool Raycast(const UiFrame& frame, Vector2 screen) const {
        return frame.ContainsScreenPoint(screen);
    }
    // Adds the graphic's triangles; 'color' is the colour to draw with (tint and fades applied).
    virtual void Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) = 0;
    // What the graphic tells layout groups about its size (a text's), or null.
    virtual ILayoutElement* layoutElement() { return nullptr; }

    // The drawn colour: the colour times the tint of the selectable control that targets it.
    Color EffectiveColor() const;

    void OnEnable() override { ui_detail::MarkUiChanged(); }
    void OnDisable() override { ui_detail::MarkUiChanged(); }

private:
    Color color_ = Color::white();
};

}  // namespace engine
