#pragma once
// Image: a flat UI shape in a colour (rectangle, rounded rectangle or circle: the game has no image
// assets), optionally filled only in part for bars and round timers. The fill amount shows only on a
// Filled image: Horizontal and Vertical fills grow from the fill origin, Radial360 sweeps around the
// centre from the origin (bottom, right, top, left), clockwise unless told otherwise.
// The sprite name is kept for the code that chooses pictures by name; a derived image may draw it.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string_view sprite) {
        if (sprite_ == sprite) return;
        sprite_.assign(sprite);
        ui_detail::MarkUiChanged();
    }

    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetFillAmount(float amount);

    UiValue<Type> type = Type::Simple;
    UiValue<FillMethod> fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    UiValue<int> fillOrigin = 0;
    UiValue<bool> fillClockwise = true;

    UiValue<UiShape> shape = UiShape::Rectangle;
    // Corner radius of a rounded rectangle, in canvas units.
    UiValue<float> cornerRadius = 12.0f;

    bool Raycast(const UiFrame& frame, Vector2 screen) const override;
    void Populate(UiMeshBuilder& mesh, const UiFrame& frame, Color color) override;

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
    std::vector<Vector2> scratch_;
};

}  // namespace engine
